#include "basic/round_int.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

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

// Against the same steps with the maths library's rounding of 2x + 0.5
// (which differs from an exact floor(x + 0.5) just below some halves):
// halves and their neighbours on both sides of zero, tiny values, the ends
// of the int range and beyond.
TEST(round_int, rounds_as_the_maths_library_does)
{
	auto const expected = [] (double x) {
		double const d = std::nearbyint(2.0 * x + 0.5);
		if (std::isnan(d))
		{
			return 0;
		}
		long long const r = static_cast<long long>(std::fmax(-4294967296.0, std::fmin(4294967296.0, d))) >> 1;
		return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
	};
	std::vector<double> x_arr = { 0.0, -0.0, 1e-300, -1e-300, 4.9e-324, -4.9e-324, 0.25, -0.25, 0.75, -0.75,
		2147483646.5, 2147483647.0, 2147483647.49, 2147483647.5, -2147483648.0, -2147483648.49, -2147483648.5,
		-2147483648.51, 4294967296.5, -4294967296.5, 1e18, -1e18 };
	for (int k = -3000; k <= 3000; ++k)
	{
		x_arr.push_back(k + 0.5);
		x_arr.push_back(k * 0.25);
		x_arr.push_back(k * 1e6 + 0.5);
	}
	for (double const x : std::vector<double>(x_arr))
	{
		x_arr.push_back(std::nextafter(x, HUGE_VAL));
		x_arr.push_back(std::nextafter(x, -HUGE_VAL));
	}
	for (double const x : x_arr)
	{
		EXPECT_EQ(expected(x), basic::round_int(x)) << std::hexfloat << x;
	}
}

TEST(round_int, undefined_and_infinite_inputs)
{
	EXPECT_EQ(0, basic::round_int(std::nan("")));
	EXPECT_EQ(0, basic::round_int(-std::nan("")));
	EXPECT_EQ(INT_MAX, basic::round_int(HUGE_VAL));
	EXPECT_EQ(INT_MIN, basic::round_int(-HUGE_VAL));
}
