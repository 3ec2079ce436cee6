#include "pengui/PicDataInterface.h"

#include "basic/round_int.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

namespace
{

bool is_whole(int r, float v)
{
	return std::fabs(double(r) - v) <= 1e-9 * std::fabs(double(r));
}

// Floats far outside any picture must not reach an int conversion.
int floor_to_int(float v)
{
	constexpr float LIMIT = 1e9f;
	if (!(v > -LIMIT))
	{
		return -int(LIMIT);
	}
	if (!(v < LIMIT))
	{
		return int(LIMIT);
	}
	return int(std::floor(v));
}

}  // namespace

void PicDataInterface::blit_rotate(float /*x*/, float /*y*/, Coord2D const& /*size*/,
                                   float /*angle*/, RenderingBufferInterface& /*buf*/,
                                   Rect const& /*clip*/) const
{
}

void PicDataInterface::blit_rotate_alpha(float /*x*/, float /*y*/, Coord2D const& /*size*/,
                                         float /*angle*/, RenderingBufferInterface& /*buf*/,
                                         Rect const& /*clip*/, float /*opacity*/) const
{
}

void PicDataInterface::blit_subpix(float x, float y, Coord2D const& size,
                                   RenderingBufferInterface& buf, Rect const& clip) const
{
	dispatch_subpix(Op::BLIT, x, y, size, buf, clip);
}

void PicDataInterface::multiply_subpix(float x, float y, Coord2D const& size,
                                       RenderingBufferInterface& buf, Rect const& clip) const
{
	dispatch_subpix(Op::MULTIPLY, x, y, size, buf, clip);
}

void PicDataInterface::add_subpix(float x, float y, Coord2D const& size,
                                  RenderingBufferInterface& buf, Rect const& clip) const
{
	dispatch_subpix(Op::ADD, x, y, size, buf, clip);
}

void PicDataInterface::dispatch_subpix(Op op, float x, float y, Coord2D const& size,
                                       RenderingBufferInterface& buf, Rect const& clip) const
{
	int const rx = basic::round_int(x);
	int const ry = basic::round_int(y);
	if (is_whole(rx, x) && is_whole(ry, y))
	{
		draw_whole(op, Rect(rx, ry, rx + size.x, ry + size.y), buf, clip);
		return;
	}
	switch (op)
	{
	case Op::BLIT:     do_blit_subpix(x, y, size, buf, clip); break;
	case Op::MULTIPLY: do_multiply_subpix(x, y, size, buf, clip); break;
	case Op::ADD:      do_add_subpix(x, y, size, buf, clip); break;
	}
}

void PicDataInterface::draw_whole(Op op, Rect const& area, RenderingBufferInterface& buf,
                                  Rect const& clip) const
{
	switch (op)
	{
	case Op::BLIT:     blit(area, buf, clip); break;
	case Op::MULTIPLY: multiply(area, buf, clip); break;
	case Op::ADD:      add(area, buf, clip); break;
	}
}

void PicDataInterface::do_blit_subpix(float x, float y, Coord2D const& size,
                                      RenderingBufferInterface& buf, Rect const& clip) const
{
	int const fx = floor_to_int(x);
	int const fy = floor_to_int(y);
	draw_whole(Op::BLIT, Rect(fx, fy, fx + size.x, fy + size.y), buf, clip);
}

void PicDataInterface::do_add_subpix(float x, float y, Coord2D const& size,
                                     RenderingBufferInterface& buf, Rect const& clip) const
{
	int const fx = floor_to_int(x);
	int const fy = floor_to_int(y);
	draw_whole(Op::ADD, Rect(fx, fy, fx + size.x, fy + size.y), buf, clip);
}

void PicDataInterface::do_multiply_subpix(float x, float y, Coord2D const& size,
                                          RenderingBufferInterface& buf, Rect const& clip) const
{
	int const fx = floor_to_int(x);
	int const fy = floor_to_int(y);
	draw_whole(Op::MULTIPLY, Rect(fx, fy, fx + size.x, fy + size.y), buf, clip);
}

void PicDataInterface::do_blit_subpix_alpha(float x, float y, Coord2D const& size,
                                            RenderingBufferInterface& buf, Rect const& clip,
                                            float /*opacity*/) const
{
	blit_subpix(x, y, size, buf, clip);
}

Rect PicDataInterface::cut_to_picture(Rect const& clip) const
{
	return Rect(std::max(clip.left, 0), std::max(clip.top, 0),
	            std::min(clip.right, _size.x), std::min(clip.bottom, _size.y));
}

void PicDataInterface::clip(ClippingVar& c) const
{
	Rect const& d = *c.dest_ptr;
	Rect const s = cut_to_picture(*c.src_clip_ptr);
	std::int64_t const left = std::max(d.left, s.left);
	std::int64_t const top = std::max(d.top, s.top);
	std::int64_t const right = std::min({std::int64_t(d.right), std::int64_t(s.right),
	                                     std::int64_t(d.left) + std::max(c.dest_width, 0)});
	std::int64_t const bottom = std::min({std::int64_t(d.bottom), std::int64_t(s.bottom),
	                                      std::int64_t(d.top) + std::max(c.dest_height, 0)});
	c.width = int(std::max<std::int64_t>(right - left, 0));
	c.height = int(std::max<std::int64_t>(bottom - top, 0));
	c.src_offset = std::int64_t(c.src_width) * top + left;
	c.dest_offset = (left - d.left) + (top - d.top) * c.dest_width;
	c.src_skip = c.src_width - c.width;
	c.dest_skip = c.dest_width - c.width;
}

void PicDataInterface::clip_subpix(ClipperSubpix& c) const
{
	c.width = 0;
	c.height = 0;
	if (!std::isfinite(c.x) || !std::isfinite(c.y))
	{
		return;
	}
	Rect const s = cut_to_picture(*c.src_clip_ptr);
	float const l = std::max(float(s.left), c.x);
	float const t = std::max(float(s.top), c.y);
	float const r = std::min(c.x + float(c.dest_size.x), float(s.right));
	float const b = std::min(c.y + float(c.dest_size.y), float(s.bottom));
	float const dx = l - c.x;
	float const dy = t - c.y;
	float const ix = std::floor(dx);
	float const iy = std::floor(dy);
	float const w = std::ceil((r - l) + dx - ix);
	float const h = std::ceil((b - t) + dy - iy);
	if (!(w > 0) || !(h > 0))
	{
		return;
	}
	// Never past the buffer.
	int const first_x = floor_to_int(ix);
	int const first_y = floor_to_int(iy);
	int const room_x = std::max(std::min(c.dest_size.x, c.dest_width) - first_x, 0);
	int const room_y = std::max(std::min(c.dest_size.y, c.dest_height) - first_y, 0);
	c.width = std::min(floor_to_int(w), room_x);
	c.height = std::min(floor_to_int(h), room_y);
	c.src_x = c.x + ix;
	c.src_y = c.y + iy;
	c.frac_x = c.src_x - std::floor(c.src_x);
	c.frac_y = c.src_y - std::floor(c.src_y);
	c.src_offset = std::int64_t(floor_to_int(c.src_x))
	             + std::int64_t(floor_to_int(c.src_y)) * _size.x;
	c.dest_offset = first_x + std::int64_t(first_y) * c.dest_width;
}

void PicDataInterface::clip_rot_limit_dest_coord(ClipperRotation::DestCoord& dest,
                                                 ClipperRotation const& c, int x, int y)
{
	float const px = float(x) - c.cx;
	float const py = float(y) - c.cy;
	int const u = floor_to_int(c.cos_a * px + c.sin_a * py);
	int const v = floor_to_int(c.cos_a * py - c.sin_a * px);
	dest.left = std::min(dest.left, u - 1);
	dest.top = std::min(dest.top, v - 1);
	dest.right = std::max(dest.right, u + 2);
	dest.bottom = std::max(dest.bottom, v + 2);
}

void PicDataInterface::clip_rotation(ClipperRotation& c) const
{
	Rect const s = cut_to_picture(*c.src_clip_ptr);
	ClipperRotation::DestCoord& d = c.dest;
	d = ClipperRotation::DestCoord{1073741823, 1073741823, -1073741824, -1073741824};
	clip_rot_limit_dest_coord(d, c, s.left, s.top);
	clip_rot_limit_dest_coord(d, c, s.right, s.top);
	clip_rot_limit_dest_coord(d, c, s.left, s.bottom);
	clip_rot_limit_dest_coord(d, c, s.right, s.bottom);
	d.left = std::max(d.left, 0);
	d.top = std::max(d.top, 0);
	d.right = std::min(d.right, c.dest_width);
	d.bottom = std::min(d.bottom, c.dest_height);
	c.dest_offset = d.left + std::int64_t(d.top) * c.dest_width;
	c.dest_skip = std::int64_t(c.dest_width) - d.right + d.left;
}

}  // namespace pengui
