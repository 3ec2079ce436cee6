/*
 * Pins down the coordinate rules that hit testing and messages depend on: rectangles include their
 * left and top edges but not the right and bottom ones, and moving them clamps at the int limits.
 * It also fixes the argument order of some message constructors, where a mix-up would compile
 * unnoticed.
 */
#include "pengui/BoundingBoxDefaultChecker.h"
#include "pengui/BoundingBoxNullChecker.h"
#include "pengui/Invalidate.h"
#include "pengui/MessageDown.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/MouseRelease.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using pengui::Coord2D;
using pengui::Rect;

TEST(BoundingBox, PointOnTheRightOrBottomEdgeIsOutside)
{
	pengui::BoundingBoxDefaultChecker const box(Rect(10, 20, 30, 40));
	struct Case { Coord2D p; bool inside; };
	Case const case_arr[] = {
		{ { 10, 20 }, true }, { { 29, 39 }, true }, { { 30, 20 }, false },
		{ { 10, 40 }, false }, { { 9, 25 }, false }, { { 15, 19 }, false },
	};
	for (auto const& c : case_arr)
	{
		EXPECT_EQ(box.check_point(c.p), c.inside) << c.p.x << "," << c.p.y;
	}
}

TEST(BoundingBox, DefaultBoxContainsNoPoint)
{
	pengui::BoundingBoxDefaultChecker const box;
	// All edges are equal, so the box is empty and excludes even its own corner.
	EXPECT_EQ(box.get_box(), Rect(INT_MIN, INT_MIN, INT_MIN, INT_MIN));
	EXPECT_FALSE(box.check_point(Coord2D(INT_MIN, INT_MIN)));
	EXPECT_FALSE(box.check_point(Coord2D(0, 0)));
}

TEST(Rect, MovingSaturatesInsteadOfWrapping)
{
	EXPECT_EQ(Rect(1, 2, 3, 4).moved(Coord2D(10, -10)), Rect(11, -8, 13, -6));
	// Edges are clamped one by one, so the width can change: the left edge stays at INT_MIN while
	// the right one moves by 5.
	EXPECT_EQ(Rect(INT_MIN, 0, INT_MAX, 0).moved(Coord2D(-5, 0)), Rect(INT_MIN, 0, INT_MAX - 5, 0));
	EXPECT_EQ(Rect(0, INT_MAX, 0, 0).moved(Coord2D(0, 1)), Rect(0, INT_MAX, 0, 1));
}

TEST(BoundingBox, CustomCheckerHasTheFinalWord)
{
	pengui::BoundingBoxDefaultChecker box(Coord2D(100, 100));
	pengui::BoundingBoxNullChecker never;
	box.set_custom_checker(&never);
	EXPECT_EQ(never.get_def(), &box);
	// (5, 5) lies inside the 100 × 100 box; only the custom checker refuses it.
	EXPECT_FALSE(box.check_point(Coord2D(5, 5)));
	box.set_custom_checker(nullptr);
	EXPECT_TRUE(box.check_point(Coord2D(5, 5)));
}

TEST(Messages, GeometryConstructorsKeepTheirConventions)
{
	// top, left, bottom, right
	pengui::MessageDown const down(1, 2, 3, 4);
	EXPECT_EQ(down.get_dest_rect(), Rect(2, 1, 4, 3));
	EXPECT_EQ(pengui::MessageDown::BROADCAST, Rect(-32000, -32000, 32000, 32000));
	// The second point is a corner, not a size.
	pengui::Invalidate const inv(Coord2D(5, 6), Coord2D(7, 8));
	EXPECT_EQ(inv.get_zone(), Rect(5, 6, 7, 8));
	// A rectangle of zero width contains nothing, not even points on its edge.
	EXPECT_FALSE(Rect(3, 3, 3, 10).contains(Coord2D(3, 5)));

	struct Dummy : pengui::MessageHandlerInterface
	{
		int send_message(pengui::MessageInterface&) override { return 0; }
	} target;
	pengui::MouseRelease const rel(target);
	EXPECT_FALSE(rel.has_new_pos());
	EXPECT_EQ(rel.get_new_pos(), Coord2D(0, 0));
}

}  // namespace
