#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/opengl/Image.h"

#include <cstdint>

namespace brn::zgeo
{
class Path;
class Quad;
class Rect;
}

namespace brn::zwin
{

class Color;
class EglContext;
class GraphicState;
class PixArgbLE;

// Every OpenGL command of one view's context goes through here, on the video
// thread with that context current. Colours reach OpenGL premultiplied, so the
// normal blend is (ONE, ONE_MINUS_SRC_ALPHA). Textures are uploaded by copy;
// the record still keeps its source buffer for the texture's life.
class OpenGLEngine
{
public:
	// How textures are made, from what the driver reports.
	class Strategy
	{
	public:
		bool _npot_flag = false;
		bool _rect_flag = false;
		bool _npot_repeat_flag = false;
	};

	// The GL parameters of one texture.
	class TexParams
	{
	public:
		uint32_t _target = 0;
		int32_t _filter = 0;
		int32_t _wrap_s = 0;
		int32_t _wrap_t = 0;
	};

	// Null strings read as empty. Logs the choice.
	static Strategy build_strategy(char const* version, char const* extensions, char const* renderer);
	// Pixel and texture sizes and row length of an image about to be made.
	static void prepare(Image& image, unsigned long width, unsigned long height, Strategy const& strategy);
	// Target, wrap and filter, and the image's extents and repeat flags.
	static TexParams decide_texture(Image& image, Image::Conf const& conf, Strategy const& strategy);
	// Our own texts for glGetError codes.
	static char const* get_error_text(uint32_t code);

	// The context must be current on the calling thread.
	explicit OpenGLEngine(EglContext& context);
	virtual ~OpenGLEngine() = default;

	OpenGLEngine(OpenGLEngine const&) = delete;
	OpenGLEngine& operator=(OpenGLEngine const&) = delete;

	// The calling thread's id, to compare with get_thread_id().
	long check_thread_id() const;
	long get_thread_id() const { return _thread_id; }
	Strategy const& get_strategy() const { return _strategy; }
	long get_max_texture_size() const { return _max_tex_size; }
	EglContext& use_context() { return _context; }

	void prepare(Image& image, unsigned long width, unsigned long height);
	// The record takes the buffer, and frees it with the texture when owns_flag.
	void create(Image& image, PixArgbLE* pix_ptr, Image::Conf const& conf, bool owns_flag);
	// A render target. An incomplete framebuffer is logged, and both the
	// image and the framebuffer name are left empty.
	void create(unsigned& framebuffer, Image& image, Image::Conf const& conf);
	void release(Image& image);
	void release(unsigned& framebuffer);

	void update_context(unsigned framebuffer, zgeo::Size const& size, GraphicState const& state);
	void fill(zgeo::Rect const& r, Color const& c);
	void fill(zgeo::Quad const& q, Color const& c);
	void fill(zgeo::Path const& p, Color const& c);
	void stroke(zgeo::Path const& p, Color const& c);
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha);
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c);
	void present_context(bool wait_flag);
	void debug_fill(zgeo::Rect const& r);
	void debug_flash();

	unsigned get_framebuffer() const { return _framebuffer; }

private:
	enum BlendEq { BlendEq_ADD = 0, BlendEq_MAX, BlendEq_MIN };

	void build_strategy();
	TextureRecord* make_texture(Image& image, Image::Conf const& conf, PixArgbLE* pix_ptr, bool owns_flag);
	void update_blend(int mode);
	void update_fragment_program(GraphicState const& state);
	void draw_textured(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float const rgba [4]);
	void log_gl_error();

	long _thread_id;
	EglContext& _context;
	zgeo::Size _size;
	unsigned _framebuffer = 0;
	int _blend_eq = BlendEq_ADD;
	int _blend_fnc = 0;
	zgeo::Point _translation;
	Strategy _strategy;
	bool _fragment_prog_flag = false;
	long _max_tex_size = 0;
	void (*_bind_program_fnc)(uint32_t, uint32_t) = nullptr;
	void (*_program_local_fnc)(uint32_t, uint32_t, float, float, float, float) = nullptr;
};

}  // namespace brn::zwin
