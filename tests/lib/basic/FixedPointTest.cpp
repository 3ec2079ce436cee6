#include "basic/FixedPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using basic::FixedPoint;

TEST(FixedPoint, integer_part_is_signed_and_fraction_unsigned)
{
	const FixedPoint a(-2, 0x80000000u);  // -1.5
	EXPECT_EQ(-2, a.get_int_val());
	EXPECT_EQ(0x80000000u, a.get_frac_val());
	EXPECT_EQ(int64_t(-0x180000000LL), a.get_raw());
	EXPECT_DOUBLE_EQ(-1.5, a.get_val_dbl());
	EXPECT_FLOAT_EQ(-1.5f, a.get_val_flt());
}

TEST(FixedPoint, sums_and_shifts_act_on_the_whole_64_bits)
{
	FixedPoint pos(1, 0xC0000000u);  // 1.75
	pos += FixedPoint(0, 0x80000000u);  // carry into the integer part
	EXPECT_EQ(FixedPoint(2, 0x40000000u), pos);
	pos -= FixedPoint(3, 0);
	EXPECT_DOUBLE_EQ(-0.75, pos.get_val_dbl());
	EXPECT_EQ(FixedPoint(-1, 0x40000000u), pos);

	// Right shifts keep the sign, as the level changes of the oscillators need.
	EXPECT_DOUBLE_EQ(-0.375, (pos >> 1).get_val_dbl());
	EXPECT_DOUBLE_EQ(-3.0, (pos << 2).get_val_dbl());
	EXPECT_DOUBLE_EQ(0.75, (-pos).get_val_dbl());
	EXPECT_LT(pos, FixedPoint());
}

TEST(FixedPoint, from_double_floors_the_integer_and_truncates_the_fraction)
{
	struct Case { double x; int32_t i; uint32_t f; };
	const Case cases[] = {
		{ 0.0, 0, 0 },
		{ 2.25, 2, 0x40000000u },
		{ -0.25, -1, 0xC0000000u },
		{ -3.0, -3, 0 },
		{ 1.0 / 4294967296.0 * 1.5, 0, 1 },  // 1.5 ulp truncates to 1
	};
	for (auto const& c : cases)
	{
		const FixedPoint fp = FixedPoint::from_double(c.x);
		EXPECT_EQ(c.i, fp.get_int_val()) << c.x;
		EXPECT_EQ(c.f, fp.get_frac_val()) << c.x;
	}
}

// Just under 0, x - floor(x) rounds to 1: the fraction still stays under 1,
// the value the nearest step under 0; never -1, as a conversion of 2^32 to
// 32 bits would give. Far values wrap their integer part, and what is not
// a number gives 0.
TEST(FixedPoint, from_double_keeps_the_fraction_under_one_for_every_finite_value)
{
	const double tiny = std::numeric_limits<double>::denorm_min();
	struct Case { double x; int32_t i; uint32_t f; };
	const Case cases[] = {
		{ -1e-20, -1, UINT32_MAX },
		{ -1e-300, -1, UINT32_MAX },
		{ -tiny, -1, UINT32_MAX },
		{ -1.1e-16, -1, UINT32_MAX },
		{ -std::ldexp(1.0, -54), -1, UINT32_MAX },
		{ -std::ldexp(1.0, -53), -1, UINT32_MAX },
		{ -std::ldexp(1.0, -33), -1, UINT32_MAX },
		{ -std::ldexp(1.0, -32), -1, UINT32_MAX },
		{ -0.0, 0, 0 },
		{ tiny, 0, 0 },
		{ 1e-20, 0, 0 },
		{ 4294967296.0 + 0.5, 0, 0x80000000u },
		{ -4294967296.0 - 0.25, -1, 0xC0000000u },
		{ 1e300, 0, 0 },
		{ -1e300, 0, 0 },
		{ 2147483648.0, INT32_MIN, 0 },
		{ std::numeric_limits<double>::quiet_NaN(), 0, 0 },
		{ std::numeric_limits<double>::infinity(), 0, 0 },
		{ -std::numeric_limits<double>::infinity(), 0, 0 },
	};
	for (auto const& c : cases)
	{
		const FixedPoint fp = FixedPoint::from_double(c.x);
		EXPECT_EQ(c.i, fp.get_int_val()) << c.x;
		EXPECT_EQ(c.f, fp.get_frac_val()) << c.x;
	}
	// A speed of almost nothing is almost nothing, not one sample backwards.
	EXPECT_NEAR(FixedPoint::from_double(-1e-20).get_val_dbl(), 0.0, 1e-9);
}

TEST(FixedPoint, parts_can_be_set_separately)
{
	FixedPoint fp(-5, 123);
	fp.set_int_val(7);
	EXPECT_EQ(FixedPoint(7, 123), fp);
	fp.set_frac_val(0xFFFFFFFFu);
	EXPECT_EQ(FixedPoint(7, 0xFFFFFFFFu), fp);
	fp.clear();
	EXPECT_EQ(0, fp.get_raw());
}
