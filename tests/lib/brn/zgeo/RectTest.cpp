/*
 * Fixes the arithmetic of rectangles and margins: containment, intersection, union, rounding and
 * the special constants. Rectangles are stored as origin and size, so the expected values follow
 * from computing the edges first.
 */
#include "brn/zgeo/Margin.h"
#include "brn/zgeo/Rect.h"

#include <gtest/gtest.h>

#include <limits>

using brn::zgeo::Margin;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;

namespace
{

// Compares field by field with gtest's float tolerance, so small rounding errors do not fail a
// test.
void expect_rect(Rect const& r, float x, float y, float w, float h)
{
	EXPECT_FLOAT_EQ(r._origin._x, x);
	EXPECT_FLOAT_EQ(r._origin._y, y);
	EXPECT_FLOAT_EQ(r._size._width, w);
	EXPECT_FLOAT_EQ(r._size._height, h);
}

}  // namespace

// The far edges lie at 2 + 10 = 12 and 3 + 20 = 23 and are outside.
TEST(RectTest, ContainsTheLeftAndTopEdgesButNotTheFarOnes)
{
	Rect const r(2, 3, 10, 20);
	EXPECT_TRUE(r.contains(Point(2, 3)));
	EXPECT_TRUE(r.contains(Point(11.99f, 22.99f)));
	EXPECT_FALSE(r.contains(Point(12, 3)));
	EXPECT_FALSE(r.contains(Point(2, 23)));
	EXPECT_FALSE(r.contains(Point(1.99f, 3)));
}

TEST(RectTest, DisjointRectanglesIntersectToANegativeSizeAndUniteToTheirBounds)
{
	Rect const a(0, 0, 10, 10);
	Rect const b(20, 20, 5, 5);
	// The larger origin is 20 and the smaller far edge is 10, so the size comes out as 10 - 20 =
	// -10. A negative size counts as empty.
	Rect const i = a & b;
	expect_rect(i, 20, 20, -10, -10);
	EXPECT_TRUE(i.is_empty());
	EXPECT_FALSE(a.is_intersecting(b));
	expect_rect(a | b, 0, 0, 25, 25);

	// A neutral start value for accumulating: uniting it with b gives b, and _intersection_stable
	// does the same for intersections.
	Rect acc = Rect::_union_stable;
	acc |= b;
	expect_rect(acc, 20, 20, 5, 5);
	Rect all = Rect::_intersection_stable;
	all &= b;
	expect_rect(all, 20, 20, 5, 5);
	// Empty operands are not skipped.
	expect_rect(b | Rect::_zero, 0, 0, 25, 25);
}

TEST(RectTest, TouchingRectanglesDoNotIntersect)
{
	EXPECT_FALSE(Rect(0, 0, 10, 10).is_intersecting(Rect(10, 0, 5, 5)));
	EXPECT_TRUE(Rect(0, 0, 10, 10).is_intersecting(Rect(9.5f, 9.5f, 5, 5)));
	// A rectangle of zero width intersects nothing, even when it lies inside the other one.
	EXPECT_FALSE(Rect(0, 0, 0, 10).is_intersecting(Rect(-5, -5, 20, 20)));
}

TEST(RectTest, IntegralCoversAndRoundMovesTheEdges)
{
	struct Case { Rect in; Rect integral; Rect rounded; };
	Case const cases [] = {
		{ Rect(0.5f, 1.2f, 2, 2), Rect(0, 1, 3, 3), Rect(1, 1, 2, 2) },
		{ Rect(-0.5f, -1.5f, 1, 1), Rect(-1, -2, 2, 2), Rect(0, -1, 1, 1) },
		{ Rect(5.2f, 5, 0.3f, 3), Rect(5, 5, 1, 3), Rect(5, 5, 1, 3) },
		{ Rect(1, 1, 4, 4), Rect(1, 1, 4, 4), Rect(1, 1, 4, 4) },
	};
	for (auto const& c : cases)
	{
		Rect r = c.in;
		r.round();
		EXPECT_FALSE(integral(c.in) != c.integral) << c.in._origin._x;
		EXPECT_FALSE(r != c.rounded) << c.in._origin._x;
	}
}

TEST(RectTest, StandardizeAndMoves)
{
	expect_rect(Rect(10, 10, -4, -6).standardize(), 6, 4, 4, 6);
	expect_rect(Rect(1, 2, 3, 4) + Point(1, 1), 2, 3, 3, 4);
	expect_rect(Rect(1, 2, 3, 4) - Point(1, 1), 0, 1, 3, 4);
	Rect r(1, 2, 3, 4);
	// The origin moves by left and top, and the size grows by both sides: 3 + 1 + 3 = 7 and 4 + 2
	// + 4 = 10.
	r += Margin(1, 2, 3, 4);
	expect_rect(r, 0, 0, 7, 10);
}

TEST(RectTest, MarginFromARectangleAndNanAlwaysDiffers)
{
	// Left and top are the negated origin, right and bottom the far edges: -3 + 10 = 7 and -4 + 12
	// = 8.
	Margin const m(Rect(-3, -4, 10, 12));
	EXPECT_FLOAT_EQ(m._left, 3);
	EXPECT_FLOAT_EQ(m._top, 4);
	EXPECT_FLOAT_EQ(m._right, 7);
	EXPECT_FLOAT_EQ(m._bottom, 8);
	float const nan = std::numeric_limits<float>::quiet_NaN();
	Margin const n(nan, 0, 0, 0);
	// NaN is unequal to itself, so a comparison with an old NaN value reports a change.
	EXPECT_TRUE(n != n);
	Rect const rn(0, nan, 1, 1);
	EXPECT_TRUE(rn != rn);
	EXPECT_FALSE(Margin() != Margin::_zero);
}

TEST(RectTest, Constants)
{
	EXPECT_FLOAT_EQ(Size::_infinity._width, std::numeric_limits<float>::max());
	expect_rect(Rect::_infinity, -1e34f, -1e34f, 2e34f, 2e34f);
	expect_rect(Rect::_union_stable, 1e34f, 1e34f, -2e34f, -2e34f);
	// The far edge lies below the origin, so the rectangle is inside out and the first union
	// replaces both edges.
	EXPECT_FLOAT_EQ(Rect::_union_stable._origin._x + Rect::_union_stable._size._width, -1e34f);
}
