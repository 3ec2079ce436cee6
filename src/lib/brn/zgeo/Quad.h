#pragma once

#include "brn/zgeo/Point.h"

namespace brn::zgeo
{

class Rect;

// Four corners in drawing order. The flags let rectangles take the cheap paths.
class Quad
{
public:
	Quad() = default;
	explicit Quad(Rect const& r);
	Quad(Point const& p0, Point const& p1, Point const& p2, Point const& p3);
	virtual ~Quad() = default;

	Quad(Quad const&) = default;
	Quad& operator=(Quad const&) = default;

	// Flags are found again with a tolerance of 0.01 on the edge vectors.
	void set(Point const& p0, Point const& p1, Point const& p2, Point const& p3);
	bool is_rect() const { return _rect_flag; }
	bool is_parallelogram() const { return _parallelogram_flag; }
	// Bounds of p0, p1 and p2 only: meant for quads flagged as rectangles.
	void get_rect(Rect& r) const;
	void get_bounding_box(Rect& r) const;
	Point const& operator[](int i) const { return _p[i]; }

private:
	Point _p[4];
	bool _rect_flag = false;
	bool _parallelogram_flag = false;
};

}  // namespace brn::zgeo
