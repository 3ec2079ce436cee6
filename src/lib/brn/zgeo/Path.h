#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"

#include <vector>

namespace brn::zgeo
{

// A polygon with a cached integral bounding box that keeps one unit of room
// around its points (strokes reach half a pixel past them).
class Path
{
public:
	Path() = default;
	explicit Path(std::vector<Point> polygon);
	virtual ~Path() = default;

	Path(Path const&) = default;
	Path& operator=(Path const&) = default;

	void add_point(Point const& p);
	std::vector<Point> const& get_polygon() const { return _polygon; }
	// An empty polygon gives the zero rectangle.
	Rect const& get_integral_bounding_box() const;

private:
	std::vector<Point> _polygon;
	float _min_x = 0;
	float _min_y = 0;
	float _max_x = 0;
	float _max_y = 0;
	mutable bool _box_dirty_flag = true;
	mutable Rect _box;
};

}  // namespace brn::zgeo
