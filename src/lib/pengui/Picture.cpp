/*
 * Converts between two coordinate systems: the box is relative to the hot point, the source clip
 * to the picture's top-left corner. Subtracting the box's corner leads from the first to the
 * second.
 */
#include "pengui/Picture.h"

#include "pengui/PicDataInterface.h"

#include <algorithm>

namespace pengui
{

void Picture::set_data(PicDataInterface& data)
{
	_data_ptr = &data;
	Coord2D const& size = data.get_size();
	// Resets the hot point and the clip, so set_hot() and set_src_clipper() must come afterwards.
	set_box(Rect(0, 0, size.x, size.y));
	set_src_clipper(Rect(0, 0, size.x, size.y));
}

void Picture::set_hot(Coord2D const& hot)
{
	Coord2D const size = (_data_ptr != nullptr) ? _data_ptr->get_size() : Coord2D();
	// Hot point (10, 5) on a 40 x 20 picture gives the box (-10, -5, 30, 15).
	set_box(Rect(-hot.x, -hot.y, size.x - hot.x, size.y - hot.y));
}

Coord2D Picture::get_hot() const
{
	Rect const& box = get_box();
	return Coord2D(-box.left, -box.top);
}

void Picture::set_src_clipper(Rect const& r)
{
	Coord2D const size = (_data_ptr != nullptr) ? _data_ptr->get_size() : Coord2D();
	Rect const c(std::max(r.left, 0), std::max(r.top, 0),
	             std::min(r.right, size.x), std::min(r.bottom, size.y));
	// On that picture (-5, 0, 50, 10) becomes (0, 0, 40, 10).
	_src_clip = (c.right < c.left || c.bottom < c.top) ? Rect() : c;
}

bool Picture::check_point(Coord2D const& p) const
{
	if (!BoundingBoxDefaultChecker::check_point(p))
	{
		return false;
	}
	Rect const& box = get_box();
	return _src_clip.contains(Coord2D(p.x - box.left, p.y - box.top));
}

void Picture::blit(Rect const& zone, RenderingBufferInterface& buf) const
{
	if (_data_ptr == nullptr)
	{
		return;
	}
	// With that hot point, a zone starting at (0, 0) starts at picture pixel (10, 5).
	_data_ptr->blit(zone.moved(Coord2D(-get_box().left, -get_box().top)), buf, _src_clip);
}

void Picture::blit_subpix(float x, float y, Coord2D const& size,
                          RenderingBufferInterface& buf) const
{
	if (_data_ptr == nullptr)
	{
		return;
	}
	Rect const& box = get_box();
	_data_ptr->blit_subpix(x - float(box.left), y - float(box.top), size, buf, _src_clip);
}

}  // namespace pengui
