/*
 * Gives a CacheImpl the interface of a graphic context, so that drawing lands in its off-screen
 * image. The conversion to bool tells the caller when that image has to be drawn again.
 */
#include "brn/zwin/opengl/Cache.h"

namespace brn::zwin
{

Cache::Cache(GraphicContextInterface& context, SprungMode h, SprungMode v, FilterMode filter)
:	_engine(context.use_engine())
,	_impl(context, h, v, filter)
{
}

void Cache::resize(zgeo::Size const& size)
{
	_impl.resize(size);
	// Replaces the clip left from the former size.
	set_clip_rect(zgeo::Rect(zgeo::Point::_zero, size));
}

Cache::operator bool() const
{
	zgeo::Size const& s = _impl.get_size();
	return s._width > 0 && s._height > 0 && _impl.is_dirty();
}

void Cache::do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha)
{
	_impl.draw(image, dst, src, alpha);
}

void Cache::do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c)
{
	_impl.draw(image, dst, src, c);
}

}  // namespace brn::zwin
