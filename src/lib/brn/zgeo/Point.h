#pragma once

namespace brn::zgeo
{

class Size;

// A position in view units (pixels before any transform), y downward.
class Point
{
public:
	static Point const _zero;

	Point() = default;
	Point(float x, float y) : _x(x), _y(y) {}

	// Halves round up (-2.5 gives -2): floor(v + 0.5) in double precision.
	void nearest_integral();

	bool operator==(Point const& other) const = default;

	float _x = 0;
	float _y = 0;
};

Point operator+(Point const& a, Point const& b);
Point operator-(Point const& a, Point const& b);
Point operator+(Point const& a, Size const& b);
Point upper_integral(Point const& p);
Point lower_integral(Point const& p);

}  // namespace brn::zgeo
