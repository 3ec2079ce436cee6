/*
 * Pins down how points and sizes round to whole numbers, and their sums.
 */
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"

#include <gtest/gtest.h>

using brn::zgeo::Point;
using brn::zgeo::Size;

// Halves go towards positive infinity, not away from zero: -2.5 becomes -2, while -0.51 is past
// the half and becomes -1.
TEST(PointTest, NearestIntegralRoundsHalvesUp)
{
	struct Case { float in; float out; };
	Case const cases [] = { { 2.5f, 3 }, { -2.5f, -2 }, { 2.49f, 2 }, { -0.5f, 0 }, { -0.51f, -1 }, { 7, 7 } };
	for (auto const& c : cases)
	{
		Point p(c.in, c.in);
		p.nearest_integral();
		EXPECT_EQ(p._x, c.out) << c.in;
		Size s(c.in, c.in);
		s.nearest_integral();
		EXPECT_EQ(s._height, c.out) << c.in;
	}
}

// Upper and lower follow the number line, so -1.9 goes up to -1 and -1.1 down to -2.
TEST(PointTest, UpperAndLowerIntegralAndSums)
{
	EXPECT_EQ(upper_integral(Point(1.1f, -1.9f)), Point(2, -1));
	EXPECT_EQ(lower_integral(Point(1.9f, -1.1f)), Point(1, -2));
	EXPECT_EQ(upper_integral(Size(10.2f, 5.7f)), Size(11, 6));
	EXPECT_EQ(Point(1, 2) + Point(3, 4), Point(4, 6));
	EXPECT_EQ(Point(1, 2) - Point(3, 4), Point(-2, -2));
	EXPECT_EQ(Point(1, 2) + Size(3, 4), Point(4, 6));
}
