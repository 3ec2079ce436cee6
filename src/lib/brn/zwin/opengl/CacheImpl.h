#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/opengl/Image.h"

namespace brn::zgeo
{
class Path;
class Quad;
}

namespace brn::zwin
{

class Color;
class GraphicContextInterface;
class GraphicState;

// An off-screen image of the engine with the framebuffer that draws into it.
// Without a framebuffer (no size yet, or one the driver refused) every
// drawing request is dropped, never sent to the window.
class CacheImpl
{
public:
	// A cache texture is never smaller than this many texels a side.
	static constexpr uint32_t MIN_TEX_SIDE = 32;

	CacheImpl(GraphicContextInterface& context, SprungMode h, SprungMode v, FilterMode filter);
	virtual ~CacheImpl();

	CacheImpl(CacheImpl const&) = delete;
	CacheImpl& operator=(CacheImpl const&) = delete;

	// Sides rounded up; the texture is made again only when they change.
	void resize(zgeo::Size const& size);
	zgeo::Size const& get_size() const { return _size; }
	bool is_dirty() const { return _dirty_flag; }
	zgeo::Rect const& get_invalid_rect() const { return _invalid_rect; }
	// Shares the texture: the copy stays drawable after a resize.
	Image get_image() const { return _image; }
	unsigned get_framebuffer() const { return _framebuffer; }
	void invalidate_all();
	void validate();

	void update_context(GraphicState const& state);
	void fill(zgeo::Path const& p, Color const& c);
	void fill(zgeo::Rect const& r, Color const& c);
	void fill(zgeo::Quad const& q, Color const& c);
	void stroke(zgeo::Path const& p, Color const& c);
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha);
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c);

private:
	void drop_texture();

	OpenGLEngine& _engine;
	Image::Conf _conf;
	unsigned _framebuffer = 0;
	zgeo::Size _size;
	Image _image;
	bool _dirty_flag = false;
	zgeo::Rect _invalid_rect;
};

}  // namespace brn::zwin
