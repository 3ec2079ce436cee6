#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"

namespace brn::zgeo
{

class Margin;

// Covers x from origin x included to origin x + width excluded, and likewise
// for y. A side of 0 or less makes it empty; nothing normalises it unless said.
class Rect
{
public:
	static Rect const _zero;
	static Rect const _infinity;
	// Intersecting with it changes nothing.
	static Rect const _intersection_stable;
	// Its far edges are at -1e34: the start of any union.
	static Rect const _union_stable;

	Rect() = default;
	Rect(Point const& origin, Size const& size) : _origin(origin), _size(size) {}
	Rect(float x, float y, float width, float height) : _origin(x, y), _size(width, height) {}

	Rect& operator+=(Point const& p);
	Rect& operator-=(Point const& p);
	Rect& operator+=(Margin const& m);
	Rect& operator&=(Rect const& other);
	Rect& operator|=(Rect const& other);

	bool is_empty() const;
	// A NaN component always differs.
	bool operator!=(Rect const& other) const;
	bool operator==(Rect const& other) const { return !(*this != other); }
	bool contains(Point const& p) const;
	bool is_intersecting(Rect const& other) const;
	Rect standardize() const;
	// Outward to whole units.
	void integral();
	// Rounds the edges, not the size.
	void round();

	Point _origin;
	Size _size;
};

Rect operator+(Rect const& r, Point const& p);
Rect operator-(Rect const& r, Point const& p);
// Not clamped: disjoint rectangles give a size of 0 or less.
Rect operator&(Rect const& a, Rect const& b);
// Empty operands count too.
Rect operator|(Rect const& a, Rect const& b);
Rect integral(Rect const& r);

}  // namespace brn::zgeo
