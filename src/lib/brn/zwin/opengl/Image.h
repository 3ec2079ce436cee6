#pragma once

#include "brn/zgeo/Quad.h"

#include <cstdint>

namespace brn::zwin
{

class Bitmap;
class GraphicContextInterface;
class OpenGLEngine;
class TextureRecord;

typedef int32_t SprungMode;  // 0 stretch, 1 repeat
typedef int32_t FilterMode;  // 0 nearest, 1 linear

// A bitmap turned into a texture of one engine. Copies share the texture by
// count; the last one to go deletes it. Video thread only.
class Image
{
public:
	class Conf
	{
	public:
		SprungMode _sprung_h = 0;
		SprungMode _sprung_v = 0;
		FilterMode _filter = 0;
	};

	Image() = default;
	// A fully transparent bitmap, or one too large for the engine's textures,
	// gives an empty image and a log line.
	Image(GraphicContextInterface& context, Bitmap const& bitmap, SprungMode h, SprungMode v, FilterMode filter);
	Image(Image const& other);
	Image& operator=(Image const& other);
	virtual ~Image();

	// The remaining count; 0 without a texture.
	int release();
	bool empty() const { return _tex_ptr == nullptr; }

	char const* get_name() const { return _name; }
	uint32_t get_width() const { return _width; }
	uint32_t get_height() const { return _height; }
	uint32_t get_row_length() const { return _row_len; }
	uint32_t get_tex_width() const { return _tex_width; }
	uint32_t get_tex_height() const { return _tex_height; }
	float get_extent_s() const { return _s; }
	float get_extent_t() const { return _t; }
	SprungMode get_sprung_h() const { return _sprung_h; }
	SprungMode get_sprung_v() const { return _sprung_v; }
	bool is_sw_repeat_h() const { return _sw_repeat_h; }
	bool is_sw_repeat_v() const { return _sw_repeat_v; }
	OpenGLEngine* get_engine() const { return _engine_ptr; }
	TextureRecord* get_texture() const { return _tex_ptr; }
	// (0, 0), (s, 0), (s, t), (0, t): the whole image in texture space.
	zgeo::Quad get_texture_quad() const;

	// Filled by the engine and the cache that make the texture.
	void set_name(char const* name) { _name = name; }
	void set_size(uint32_t width, uint32_t height) { _width = width; _height = height; }
	void set_texture_size(uint32_t width, uint32_t height, uint32_t row_len);
	void set_extents(float s, float t) { _s = s; _t = t; }
	void set_sprung(SprungMode h, SprungMode v) { _sprung_h = h; _sprung_v = v; }
	void set_sw_repeat(bool h_flag, bool v_flag) { _sw_repeat_h = h_flag; _sw_repeat_v = v_flag; }
	void set_engine(OpenGLEngine* engine_ptr) { _engine_ptr = engine_ptr; }
	// Takes one reference held by the caller.
	void attach(TextureRecord* tex_ptr);

private:
	char const* _name = nullptr;
	uint32_t _width = 0;
	uint32_t _height = 0;
	uint32_t _row_len = 0;
	uint32_t _tex_width = 0;
	uint32_t _tex_height = 0;
	float _s = 0;
	float _t = 0;
	SprungMode _sprung_h = 0;
	SprungMode _sprung_v = 0;
	bool _sw_repeat_h = false;
	bool _sw_repeat_v = false;
	OpenGLEngine* _engine_ptr = nullptr;
	TextureRecord* _tex_ptr = nullptr;
};

}  // namespace brn::zwin
