#include "pengui/Picture.h"

#include "pengui/PicDataInterface.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

void Picture::set_data(PicDataInterface& data)
{
	_data_ptr = &data;
	Coord2D const& size = data.get_size();
	set_box(Rect(0, 0, size.x, size.y));
	set_src_clipper(Rect(0, 0, size.x, size.y));
}

void Picture::set_hot(Coord2D const& hot)
{
	Coord2D const size = (_data_ptr != nullptr) ? _data_ptr->get_size() : Coord2D();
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

Rect Picture::to_data_space(Rect const& zone) const
{
	return zone.moved(Coord2D(-get_box().left, -get_box().top));
}

void Picture::blit(Rect const& zone, RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		_data_ptr->blit(to_data_space(zone), buf, _src_clip);
	}
}

void Picture::multiply(Rect const& zone, RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		_data_ptr->multiply(to_data_space(zone), buf, _src_clip);
	}
}

void Picture::add(Rect const& zone, RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		_data_ptr->add(to_data_space(zone), buf, _src_clip);
	}
}

void Picture::blit_alpha(Rect const& zone, RenderingBufferInterface& buf, float opacity) const
{
	if (_data_ptr != nullptr)
	{
		Rect const r = to_data_space(zone);
		_data_ptr->do_blit_subpix_alpha(float(r.left), float(r.top),
		                                Coord2D(zone.right - zone.left, zone.bottom - zone.top),
		                                buf, _src_clip, opacity);
	}
}

void Picture::blit_subpix(float x, float y, Coord2D const& size,
                          RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		Rect const& box = get_box();
		_data_ptr->blit_subpix(x - float(box.left), y - float(box.top), size, buf, _src_clip);
	}
}

void Picture::multiply_subpix(float x, float y, Coord2D const& size,
                              RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		Rect const& box = get_box();
		_data_ptr->multiply_subpix(x - float(box.left), y - float(box.top), size, buf, _src_clip);
	}
}

void Picture::add_subpix(float x, float y, Coord2D const& size,
                         RenderingBufferInterface& buf) const
{
	if (_data_ptr != nullptr)
	{
		Rect const& box = get_box();
		_data_ptr->add_subpix(x - float(box.left), y - float(box.top), size, buf, _src_clip);
	}
}

void Picture::blit_subpix_alpha(float x, float y, Coord2D const& size,
                                RenderingBufferInterface& buf, float opacity) const
{
	if (_data_ptr != nullptr)
	{
		Rect const& box = get_box();
		_data_ptr->do_blit_subpix_alpha(x - float(box.left), y - float(box.top), size, buf,
		                                _src_clip, opacity);
	}
}

void Picture::blit_rotate(float x, float y, Coord2D const& size, float angle,
                          RenderingBufferInterface& buf) const
{
	if (std::fabs(double(angle)) < 1e-9)
	{
		blit_subpix(x, y, size, buf);
	}
	else
	{
		rotate(x, y, size, angle, buf, 1.0f);
	}
}

void Picture::blit_rotate_alpha(float x, float y, Coord2D const& size, float angle,
                                RenderingBufferInterface& buf, float opacity) const
{
	if (std::fabs(double(angle)) < 1e-9)
	{
		blit_subpix_alpha(x, y, size, buf, opacity);
	}
	else
	{
		rotate(x, y, size, angle, buf, opacity);
	}
}

void Picture::rotate(float x, float y, Coord2D const& size, float angle,
                     RenderingBufferInterface& buf, float opacity) const
{
	if (_data_ptr == nullptr)
	{
		return;
	}
	double const c = std::cos(angle);
	double const s = std::sin(angle);
	float const xr = float(c * x - s * y) - float(get_box().left);
	float const yr = float(s * x + c * y) - float(get_box().top);
	_data_ptr->blit_rotate_alpha(xr, yr, size, angle, buf, _src_clip, opacity);
}

}  // namespace pengui
