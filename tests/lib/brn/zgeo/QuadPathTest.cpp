/*
 * Checks how quads are classified and bounded, and how a path's whole-number bounding box is
 * derived.
 */
#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zgeo/Rect.h"

#include <gtest/gtest.h>

using brn::zgeo::Path;
using brn::zgeo::Point;
using brn::zgeo::Quad;
using brn::zgeo::Rect;

// Opposite edges may differ slightly. In the first case the y parts of the top and bottom edges
// differ by 0.005 and pass; 0.02 in the second is too much.
TEST(QuadTest, FlagsFollowTheToleranceOfTheEdgeVectors)
{
	struct Case { Point p1; Point p2; Point p3; bool para; bool rect; };
	Case const cases [] = {
		{ Point(10, 0.005f), Point(10, 5), Point(0, 5), true, true },
		{ Point(10, 0.02f), Point(10, 5), Point(0, 5), false, false },
		// A sheared parallelogram.
		{ Point(10, 0), Point(12, 5), Point(2, 5), true, false },
		// Rotated a quarter turn: the second rectangle form.
		{ Point(0, 10), Point(-5, 10), Point(-5, 0), true, true },
	};
	for (auto const& c : cases)
	{
		Quad const q(Point(0, 0), c.p1, c.p2, c.p3);
		EXPECT_EQ(q.is_parallelogram(), c.para) << c.p1._y;
		EXPECT_EQ(q.is_rect(), c.rect) << c.p1._y;
	}
}

TEST(QuadTest, RectangleQuadAndBounds)
{
	Quad const q(Rect(1, 2, 3, 4));
	EXPECT_TRUE(q.is_rect());
	EXPECT_EQ(q[2], Point(4, 6));
	Rect r;
	q.get_rect(r);
	EXPECT_FALSE(r != Rect(1, 2, 3, 4));

	// The rectangle form looks at p0..p2 only; the general one at all four.
	Quad const skew(Point(0, 0), Point(10, 0), Point(12, 5), Point(-3, 9));
	// All four points give x -3 to 12 and y 0 to 9. From p0 to p2 alone, get_rect sees 0 to 12 and
	// 0 to 5.
	skew.get_bounding_box(r);
	EXPECT_FALSE(r != Rect(-3, 0, 15, 9));
	skew.get_rect(r);
	EXPECT_FALSE(r != Rect(0, 0, 12, 5));
}

// The edges are rounded outwards and then moved one unit further. Here x 1.5 to 4 becomes 0 to 5
// and y 2 to 3.2 becomes 1 to 5. The added point at x -2.5 moves the left edge to -3 - 1 = -4.
TEST(PathTest, BoundingBoxKeepsOneUnitOfRoomAndFollowsNewPoints)
{
	Path p({ Point(1.5f, 2), Point(4, 3.2f) });
	EXPECT_FALSE(p.get_integral_bounding_box() != Rect(0, 1, 5, 4));
	p.add_point(Point(-2.5f, 10));
	EXPECT_FALSE(p.get_integral_bounding_box() != Rect(-4, 1, 9, 10));
	EXPECT_EQ(p.get_polygon().size(), 3u);
	EXPECT_TRUE(Path().get_integral_bounding_box().is_empty());
}
