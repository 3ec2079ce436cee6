#include "basic/round_int.h"

#include <gtest/gtest.h>

#include <climits>

TEST(round_int, halves_go_up)
{
	struct Case { double x; int r; };
	const Case cases[] = {
		{ 0.5, 1 }, { 1.5, 2 }, { 2.5, 3 }, { -0.5, 0 }, { -1.5, -1 }, { -0.7, -1 },
		{ 0.0, 0 }, { 0.49999, 0 }, { -2.5, -2 }, { 1e6 + 0.5, 1000001 },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.r, basic::round_int(c.x)) << c.x;
	}
}

TEST(round_int, saturates_outside_the_int_range)
{
	EXPECT_EQ(INT_MAX, basic::round_int(1e12));
	EXPECT_EQ(INT_MIN, basic::round_int(-1e12));
	EXPECT_EQ(1 << 30, basic::round_int(double(1 << 30)));
}
