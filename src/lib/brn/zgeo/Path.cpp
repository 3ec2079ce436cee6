/*
 * Collects a polygon's points with their running extremes, and derives the integral bounding box
 * from these only when it is asked for.
 */
#include "brn/zgeo/Path.h"

#include <algorithm>
#include <cmath>

namespace brn::zgeo
{

Path::Path(std::vector<Point> polygon)
{
	for (Point const& p : polygon)
	{
		add_point(p);
	}
}

void Path::add_point(Point const& p)
{
	if (_polygon.empty())
	{
		_min_x = _max_x = p._x;
		_min_y = _max_y = p._y;
	}
	else
	{
		_min_x = std::min(_min_x, p._x);
		_max_x = std::max(_max_x, p._x);
		_min_y = std::min(_min_y, p._y);
		_max_y = std::max(_max_y, p._y);
	}
	_polygon.push_back(p);
	_box_dirty_flag = true;
}

// Returns the cache itself, so a call made after add_point changes what an older reference shows.
Rect const& Path::get_integral_bounding_box() const
{
	if (_box_dirty_flag)
	{
		if (_polygon.empty())
		{
			_box = Rect::_zero;
		}
		else
		{
			// Points from 0.5 to 2.5 in x give -1 and 4, a width of 5.
			float const x = std::floor(_min_x - 1);
			float const y = std::floor(_min_y - 1);
			float const r = std::ceil(_max_x + 1);
			float const b = std::ceil(_max_y + 1);
			_box = Rect(x, y, r - x, b - y);
		}
		_box_dirty_flag = false;
	}
	return _box;
}

}  // namespace brn::zgeo
