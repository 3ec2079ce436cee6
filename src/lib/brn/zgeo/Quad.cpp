/*
 * Keeps four corners and finds out whether they form a parallelogram or a rectangle along the
 * axes. A quad made from a rectangle sets both flags directly, while one made from points has set
 * compare its edges. The bounding box then uses the flag to leave out a corner.
 */
#include "brn/zgeo/Quad.h"

#include "brn/zgeo/Rect.h"

#include <algorithm>
#include <cmath>

namespace brn::zgeo
{

namespace
{

bool is_close(float a, float b)
{
	return std::fabs(double(a) - double(b)) < 0.01;
}

bool is_tiny(float d)
{
	return std::fabs(double(d)) < 0.01;
}

// nbr must be at least 1, as the bounds start from the first point.
Rect bounds_of(Point const* p, int nbr)
{
	float x0 = p[0]._x;
	float x1 = p[0]._x;
	float y0 = p[0]._y;
	float y1 = p[0]._y;
	for (int i = 1; i < nbr; ++i)
	{
		x0 = std::min(x0, p[i]._x);
		x1 = std::max(x1, p[i]._x);
		y0 = std::min(y0, p[i]._y);
		y1 = std::max(y1, p[i]._y);
	}
	return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

Quad::Quad(Rect const& r)
:	_rect_flag(true)
,	_parallelogram_flag(true)
{
	Point const& o = r._origin;
	_p[0] = o;
	_p[1] = Point(o._x + r._size._width, o._y);
	_p[2] = Point(o._x + r._size._width, o._y + r._size._height);
	_p[3] = Point(o._x, o._y + r._size._height);
}

Quad::Quad(Point const& p0, Point const& p1, Point const& p2, Point const& p3)
{
	set(p0, p1, p2, p3);
}

void Quad::set(Point const& p0, Point const& p1, Point const& p2, Point const& p3)
{
	_p[0] = p0;
	_p[1] = p1;
	_p[2] = p2;
	_p[3] = p3;
	_rect_flag = false;
	_parallelogram_flag = false;
	// One pair of equal opposite edges, p0 to p1 and p3 to p2, is enough for a parallelogram.
	if (!is_close(p1._x - p0._x, p2._x - p3._x) || !is_close(p1._y - p0._y, p2._y - p3._y))
	{
		return;
	}
	_parallelogram_flag = true;
	// Accepts the first edge along x or along y, so a rectangle after a quarter turn still counts.
	_rect_flag = (is_tiny(p1._y - p0._y) && is_tiny(p2._x - p1._x))
		|| (is_tiny(p1._x - p0._x) && is_tiny(p2._y - p1._y));
}

void Quad::get_rect(Rect& r) const
{
	r = bounds_of(_p, 3);
}

void Quad::get_bounding_box(Rect& r) const
{
	// In a rectangle p0 and p2 are opposite corners, so p3 adds nothing beyond the tolerance.
	r = bounds_of(_p, _rect_flag ? 3 : 4);
}

}  // namespace brn::zgeo
