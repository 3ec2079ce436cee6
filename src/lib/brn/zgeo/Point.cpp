/*
 * Rounds points to whole units and adds or subtracts them by component.
 */
#include "brn/zgeo/Point.h"

#include "brn/zgeo/Size.h"

#include <cmath>

namespace brn::zgeo
{

Point const Point::_zero(0, 0);

void Point::nearest_integral()
{
	// In float, 0.49999997 + 0.5 would become 1 and round up; in double the sum stays below 1 and
	// gives 0.
	_x = static_cast<float>(std::floor(double(_x) + 0.5));
	_y = static_cast<float>(std::floor(double(_y) + 0.5));
}

Point operator+(Point const& a, Point const& b)
{
	return Point(a._x + b._x, a._y + b._y);
}

Point operator-(Point const& a, Point const& b)
{
	return Point(a._x - b._x, a._y - b._y);
}

Point operator+(Point const& a, Size const& b)
{
	return Point(a._x + b._width, a._y + b._height);
}

Point upper_integral(Point const& p)
{
	return Point(std::ceil(p._x), std::ceil(p._y));
}

// Goes down on negative values too: -1.5 becomes -2.
Point lower_integral(Point const& p)
{
	return Point(std::floor(p._x), std::floor(p._y));
}

}  // namespace brn::zgeo
