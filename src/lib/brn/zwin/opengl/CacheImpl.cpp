/*
 * Owns an off-screen texture and its framebuffer, and passes drawing on to the engine while the
 * framebuffer exists. A successful resize marks the whole area invalid, and validate clears that
 * mark once the caller has redrawn. Drawing does not select the framebuffer itself; update_context
 * hands it to the engine with the size and state.
 */
#include "brn/zwin/opengl/CacheImpl.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/opengl/OpenGLEngine.h"
#include "brn/zwin/opengl/TextureRecord.h"

#include <algorithm>

namespace brn::zwin
{

CacheImpl::CacheImpl(GraphicContextInterface& context, SprungMode h, SprungMode v, FilterMode filter)
:	_engine(context.use_engine())
{
	_conf._sprung_h = h;
	_conf._sprung_v = v;
	_conf._filter = filter;
	_image.set_name("OpenGL Cache");
}

CacheImpl::~CacheImpl()
{
	drop_texture();
}

// Gives up only this object's reference to the texture, so copies from get_image keep theirs.
void CacheImpl::drop_texture()
{
	if (_framebuffer != 0)
	{
		_image.release();
		_engine.release(_framebuffer);
	}
}

void CacheImpl::resize(zgeo::Size const& size)
{
	zgeo::Size const new_size = zgeo::upper_integral(size);
	// Going from 99.2 to 99.8 keeps the texture and its contents, as both round up to 100. Without
	// a framebuffer the same size is tried again.
	if (_framebuffer != 0 && new_size == _size)
	{
		return;
	}
	drop_texture();
	_size = new_size;
	_dirty_flag = false;
	_invalid_rect = zgeo::Rect::_zero;
	// Written as a negation so that a NaN side is turned away as well, before the conversion to
	// integers.
	if (!(new_size._width > 0 && new_size._height > 0))
	{
		return;
	}
	unsigned long const w = (unsigned long) new_size._width;
	unsigned long const h = (unsigned long) new_size._height;
	long const max_side = _engine.get_max_texture_size();
	_engine.prepare(_image, w, h);
	uint32_t const tw = std::max(_image.get_tex_width(), MIN_TEX_SIDE);
	uint32_t const th = std::max(_image.get_tex_height(), MIN_TEX_SIDE);
	if (long(tw) > max_side || long(th) > max_side)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Cache of %1% x %2% pixels is too large for a texture.", w, h);
		return;
	}
	// The row length is rounded up to a multiple of 32: 100 gives 128, and 64 stays 64.
	_image.set_texture_size(tw, th, (tw + 31) & ~uint32_t(31));
	_engine.create(_framebuffer, _image, _conf);
	if (_framebuffer == 0)
	{
		return;
	}
	if (_image.get_texture()->_target == TextureRecord::TARGET_RECTANGLE)
	{
		// Rectangle textures count in pixels.
		_image.set_extents(float(w), float(h));
	}
	else
	{
		// Other targets use fractions of the texture: 100 used texels out of 128 give 0.78125,
		// which leaves the padding out.
		_image.set_extents(float(w) / float(tw), float(h) / float(th));
	}
	_dirty_flag = true;
	_invalid_rect = zgeo::Rect(zgeo::Point::_zero, new_size);
}

void CacheImpl::invalidate_all()
{
	if (_size._width > 0 && _size._height > 0)
	{
		_dirty_flag = true;
		_invalid_rect = zgeo::Rect(zgeo::Point::_zero, _size);
	}
}

void CacheImpl::validate()
{
	_dirty_flag = false;
	_invalid_rect = zgeo::Rect::_zero;
}

void CacheImpl::update_context(GraphicState const& state)
{
	if (_framebuffer != 0)
	{
		_engine.update_context(_framebuffer, _size, state);
	}
}

void CacheImpl::fill(zgeo::Path const& p, Color const& c)
{
	if (_framebuffer != 0)
	{
		_engine.fill(p, c);
	}
}

void CacheImpl::fill(zgeo::Rect const& r, Color const& c)
{
	if (_framebuffer != 0)
	{
		_engine.fill(r, c);
	}
}

void CacheImpl::fill(zgeo::Quad const& q, Color const& c)
{
	if (_framebuffer != 0)
	{
		_engine.fill(q, c);
	}
}

void CacheImpl::stroke(zgeo::Path const& p, Color const& c)
{
	if (_framebuffer != 0)
	{
		_engine.stroke(p, c);
	}
}

void CacheImpl::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha)
{
	if (_framebuffer != 0)
	{
		_engine.draw(image, dst, src, alpha);
	}
}

void CacheImpl::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c)
{
	if (_framebuffer != 0)
	{
		_engine.draw(image, dst, src, c);
	}
}

}  // namespace brn::zwin
