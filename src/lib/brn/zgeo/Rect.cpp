/*
 * Does the arithmetic of rectangles stored as an origin and a size: moving, growing, intersecting,
 * joining and rounding. Operations that combine or round rectangles go through the far edges,
 * origin plus size, and turn them back into a size at the end. The assigning forms of intersection
 * and union rest on the free operators, and so does the intersection test. Sizes of 0 or less pass
 * through as ordinary values.
 */
#include "brn/zgeo/Rect.h"

#include "brn/zgeo/Margin.h"

#include <algorithm>
#include <cmath>

namespace brn::zgeo
{

Rect const Rect::_zero;
// Finite on purpose of the sums: -1e34 + 2e34 gives a right edge of 1e34, where opposite
// infinities would give NaN.
Rect const Rect::_infinity(-1e34f, -1e34f, 2e34f, 2e34f);
Rect const Rect::_intersection_stable(-1e34f, -1e34f, 2e34f, 2e34f);
// The left edge is 1e34 and the right one -1e34, so the min and max of a union both take the other
// operand's edges.
Rect const Rect::_union_stable(1e34f, 1e34f, -2e34f, -2e34f);

Rect& Rect::operator+=(Point const& p)
{
	_origin = _origin + p;
	return *this;
}

Rect& Rect::operator-=(Point const& p)
{
	_origin = _origin - p;
	return *this;
}

Rect& Rect::operator+=(Margin const& m)
{
	_origin._x -= m._left;
	_origin._y -= m._top;
	// The origin has already moved out by the left margin, so the width takes both: x 10 and width
	// 20 with left 2 and right 3 give x 8 and width 25.
	_size._width += m._left + m._right;
	_size._height += m._top + m._bottom;
	return *this;
}

Rect& Rect::operator&=(Rect const& other)
{
	*this = *this & other;
	return *this;
}

Rect& Rect::operator|=(Rect const& other)
{
	*this = *this | other;
	return *this;
}

bool Rect::is_empty() const
{
	return _size._width <= 0 || _size._height <= 0;
}

bool Rect::operator!=(Rect const& other) const
{
	return !(_origin._x == other._origin._x && _origin._y == other._origin._y
		&& _size._width == other._size._width && _size._height == other._size._height);
}

bool Rect::contains(Point const& p) const
{
	// The far edges are excluded, so neighbours that share an edge do not both contain a point on
	// it, and an empty rectangle contains none.
	return _origin._x <= p._x && p._y >= _origin._y
		&& p._x < _origin._x + _size._width && p._y < _origin._y + _size._height;
}

bool Rect::is_intersecting(Rect const& other) const
{
	// Touching is not enough: 0 to 10 and 10 to 20 meet with a width of 0.
	Rect const r = *this & other;
	return r._size._width > 0 && r._size._height > 0;
}

Rect Rect::standardize() const
{
	Rect r = *this;
	if (r._size._width < 0)
	{
		// The origin moves before the sign is dropped: x 10 with width -4 becomes x 6 with width
		// 4.
		r._origin._x += r._size._width;
		r._size._width = -r._size._width;
	}
	if (r._size._height < 0)
	{
		r._origin._y += r._size._height;
		r._size._height = -r._size._height;
	}
	return r;
}

void Rect::integral()
{
	// Taken before the origin is lowered, which would shift the far corner. An x of 0.6 with width
	// 1 ends at 1.6, so it becomes 0 to 2.
	Point const far = upper_integral(_origin + _size);
	_origin = lower_integral(_origin);
	_size = Size(far._x - _origin._x, far._y - _origin._y);
}

void Rect::round()
{
	// An x of 0.4 with width 1.2 ends at 1.6 and becomes 0 to 2, though the width alone would
	// round to 1.
	float const right = _origin._x + _size._width;
	float const bottom = _origin._y + _size._height;
	double const l = std::floor(double(_origin._x) + 0.5);
	double const t = std::floor(double(_origin._y) + 0.5);
	double const r = std::floor(double(right) + 0.5);
	double const b = std::floor(double(bottom) + 0.5);
	_origin = Point(float(l), float(t));
	_size = Size(float(r - l), float(b - t));
}

Rect operator+(Rect const& r, Point const& p)
{
	Rect res = r;
	res += p;
	return res;
}

Rect operator-(Rect const& r, Point const& p)
{
	Rect res = r;
	res -= p;
	return res;
}

Rect operator&(Rect const& a, Rect const& b)
{
	float const x = std::max(a._origin._x, b._origin._x);
	float const y = std::max(a._origin._y, b._origin._y);
	float const r = std::min(a._origin._x + a._size._width, b._origin._x + b._size._width);
	float const btm = std::min(a._origin._y + a._size._height, b._origin._y + b._size._height);
	// Spans of 0 to 10 and 15 to 20 give x 15 and width -5, which is_empty reports as empty.
	return Rect(x, y, r - x, btm - y);
}

Rect operator|(Rect const& a, Rect const& b)
{
	// An empty rectangle at the origin still pulls the result there, so a running union should
	// start from _union_stable.
	float const x = std::min(a._origin._x, b._origin._x);
	float const y = std::min(a._origin._y, b._origin._y);
	float const r = std::max(a._origin._x + a._size._width, b._origin._x + b._size._width);
	float const btm = std::max(a._origin._y + a._size._height, b._origin._y + b._size._height);
	return Rect(x, y, r - x, btm - y);
}

Rect integral(Rect const& r)
{
	Rect res = r;
	res.integral();
	return res;
}

}  // namespace brn::zgeo
