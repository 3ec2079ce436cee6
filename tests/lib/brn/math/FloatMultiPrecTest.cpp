/*
 * Checks a four-word multi-precision float, a four-word integer and the digit generator that
 * prints doubles, against exact or known results. Most float tests load a value, apply an
 * operation in place and read it back with to_dbl(), so the conversions must hold for the other
 * results to mean anything. Exponents count words of 28 bits, not single bits: 2^28 is the first
 * value with exponent 1. digits_of() drives the generator for the last test.
 */
#include "brn/math/FloatMultiPrec.h"
#include "brn/math/FloatMultiPrecPrint.h"
#include "brn/math/IntMultiPrec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using Float = brn::math::FloatMultiPrec<4>;
using Int = brn::math::IntMultiPrec<4>;
using Gen = brn::math::FloatMultiPrecPrint<4>;

namespace
{

Float from(double val)
{
	Float f;
	f.from_dbl(val);
	return f;
}

// Returns the digits of val and sets k so that val is 0.DIGITS times base^k: 2.0 gives "2" with k
// = 1. Expects a positive val, as neither the test against DBL_MIN nor the bit width allows for a
// sign.
std::string digits_of(double val, int base, int& k)
{
	Gen gen;
	gen.use_val() = from(val);
	// A subnormal has only the bits of its fraction field.
	gen.set_nbr_bits((val < DBL_MIN) ? std::bit_width(std::bit_cast<uint64_t>(val)) : 53);
	gen.set_base(base);
	gen.prepare();
	k = gen.get_exp();
	gen.start();
	std::string digits(1, char('0' + gen.get_digit()));
	// start() has already produced the first digit, so a one-digit result such as "2" never enters
	// the loop.
	while (!gen.is_finished())
	{
		gen.iterate_internal();
		digits += char('0' + gen.get_digit());
	}
	return digits;
}

}  // namespace

TEST(FloatMultiPrec, construction_from_int_is_normalised)
{
	Float const one(1);
	EXPECT_EQ(1u, one.use_mant().get_word(3));
	EXPECT_EQ(0, one.get_exp());
	EXPECT_TRUE(Float(0).is_zero());
	// The exponent of a zero is not unique: built from an int it is 3, while the cancelled sum
	// tested further down has 0.
	EXPECT_EQ(3, Float(0).get_exp());

	Float const big(-0x7FFFFFFF);
	EXPECT_TRUE(big.is_neg());
	EXPECT_EQ(1, big.get_exp());
	EXPECT_EQ(-2147483647.0, big.to_dbl());
	// The magnitude 2^31 does not fit in an int, so the constructor can't simply negate its
	// argument.
	EXPECT_EQ(-2147483648.0, Float(std::numeric_limits<int>::min()).to_dbl());
}

TEST(FloatMultiPrec, double_conversion_round_trips)
{
	double const vals[] = { 0.0, 1.0, -1.0, 0.1, 1e300, -1e-300, DBL_MAX, DBL_MIN, 5e-324, 2.2250738585072009e-308, 123456.789 };
	for (double v : vals)
	{
		EXPECT_EQ(v, from(v).to_dbl()) << v;
	}
	EXPECT_EQ(0, from(1.0).get_exp());
	EXPECT_EQ(1, from(std::ldexp(1.0, 28)).get_exp());
	EXPECT_EQ(-1, from(0.5).get_exp());
}

TEST(FloatMultiPrec, to_dbl_rounds_ties_away_from_zero)
{
	// 1 + 2^-53 lies exactly between 1 and 1 + 2^-52. Rounding ties to even would give 1, so the
	// expected value tells the two rules apart.
	Float half_ulp(1);
	half_ulp.scale2_int(-53);
	Float x(1);
	x += half_ulp;
	EXPECT_EQ(1.0 + std::ldexp(1.0, -52), x.to_dbl());
	Float neg(-1);
	neg -= half_ulp;
	EXPECT_EQ(-1.0 - std::ldexp(1.0, -52), neg.to_dbl());

	// Subnormal results: a tie at half the smallest subnormal goes up.
	Float tiny(1);
	tiny.scale2_int(-1075);
	EXPECT_EQ(5e-324, tiny.to_dbl());
	// Now 2^-1076, a quarter of the smallest subnormal 2^-1074, which is below the tie and goes to
	// zero.
	tiny.scale2_int(-1);
	EXPECT_EQ(0.0, tiny.to_dbl());

	Float huge(1);
	huge.scale2_int(1024);
	EXPECT_EQ(std::numeric_limits<double>::infinity(), huge.to_dbl());
}

TEST(FloatMultiPrec, nan_and_infinity_throw)
{
	double const bad_arr[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
	for (double bad : bad_arr)
	{
		Float f;
		try
		{
			f.from_dbl(bad);
			ADD_FAILURE() << bad;
		}
		catch (std::runtime_error const& e)
		{
			EXPECT_STREQ("brn::math::FloatMultiPrec::from_dbl(): provided data is NaN", e.what());
		}
	}
	Float zero;
	EXPECT_THROW(zero.recip(), std::runtime_error);
}

TEST(FloatMultiPrec, addition_aligns_cancels_and_drops_far_operands)
{
	Float a = from(1.5);
	a += from(-1.5);
	EXPECT_TRUE(a.is_zero());
	EXPECT_EQ(0, a.get_exp());

	Float b = from(3.0);
	b -= from(5.0);
	EXPECT_EQ(-2.0, b.to_dbl());

	// 2^200 has exponent 7 and 1 has exponent 0. Seven words apart, they can't overlap in a
	// four-word mantissa, so the small operand vanishes whichever side it is on.
	Float c = from(std::ldexp(1.0, 200));
	c += from(1.0);
	EXPECT_EQ(std::ldexp(1.0, 200), c.to_dbl());
	Float d = from(1.0);
	d += from(std::ldexp(1.0, 200));
	EXPECT_EQ(std::ldexp(1.0, 200), d.to_dbl());

	// Carry out of the top word.
	Float e = from(std::ldexp(1.0, 28) - 1);
	e += from(1.0);
	EXPECT_EQ(std::ldexp(1.0, 28), e.to_dbl());
	EXPECT_EQ(1, e.get_exp());

	// The operand is also the destination, so the sum must not read words it has already
	// overwritten.
	Float self = from(0.75);
	self += self;
	EXPECT_EQ(1.5, self.to_dbl());
}

TEST(FloatMultiPrec, floor_rounds_toward_minus_infinity)
{
	struct Case
	{
		double val;
		double expected;
	};
	// The 2^40 - 0.5 case has forty one bits before the point: rounding the magnitude up carries
	// through all of them and across a word boundary.
	Case const cases[] = {
		{ 2.5, 2.0 }, { -2.5, -3.0 }, { -0.25, -1.0 }, { 0.75, 0.0 }, { 3.0, 3.0 }, { -3.0, -3.0 },
		{ 1e30, 1e30 }, { -1e-30, -1.0 }, { 1e-30, 0.0 }, { -(std::ldexp(1.0, 40) - 0.5), -std::ldexp(1.0, 40) },
	};
	for (auto const& c : cases)
	{
		Float f = from(c.val);
		f.floor();
		EXPECT_EQ(c.expected, f.to_dbl()) << c.val;
	}
}

TEST(FloatMultiPrec, logarithm_reciprocal_division_and_powers)
{
	Float l8(8);
	l8.log2();
	EXPECT_EQ(3.0, l8.to_dbl());
	Float lh = from(0.5);
	lh.log2();
	EXPECT_EQ(-1.0, lh.to_dbl());
	Float l10(10);
	l10.log2();
	EXPECT_DOUBLE_EQ(std::log2(10.0), l10.to_dbl());

	Float third(3);
	third.recip();
	third.mul(Float(3), true);
	// Four words hold 112 bits, but the top word may hold a single significant bit, which leaves 3
	// * 28 + 1 = 85 certain.
	Float diff = third;
	diff -= Float(1);
	// Within the last of 85..112 bits.
	EXPECT_TRUE(diff.is_zero() || diff.get_bin_exp() <= -84) << diff.get_bin_exp();

	Float q = from(1.0);
	q /= from(-8.0);
	EXPECT_EQ(-0.125, q.to_dbl());
	Float z;
	z /= from(-2.0);
	EXPECT_TRUE(z.is_zero());
	EXPECT_TRUE(z.is_neg());

	EXPECT_EQ(1e22, Float::pow_int(10, 22).to_dbl());
	EXPECT_EQ(1e-5, Float::pow_int(10, -5).to_dbl());
	EXPECT_EQ(1.0, Float::pow_int(16, 0).to_dbl());
}

TEST(FloatMultiPrec, scaling_keeps_the_leading_bit_in_the_top_word_and_flushes_tiny_values)
{
	Float f = from(3.0);
	// 100 is 3 * 28 + 16, so the scaling needs a move by whole words and a shift inside them.
	f.scale2_int(100);
	EXPECT_EQ(std::ldexp(3.0, 100), f.to_dbl());
	f.scale2_int(-130);
	EXPECT_EQ(std::ldexp(3.0, -30), f.to_dbl());
	EXPECT_NE(0u, f.use_mant().get_word(3));

	Float tiny(1);
	tiny.set_exp(Float::MIN_EXP);
	tiny.scale2_int(-28);
	EXPECT_TRUE(tiny.is_zero());
	EXPECT_EQ(0, tiny.get_exp());
}

TEST(FloatMultiPrec, rounding_to_bits_carries_into_a_new_leading_bit)
{
	// 1023 is ten one bits. Kept to four, 1111 rounds up to 10000, one bit longer, which gives
	// 1024.
	Float f = from(std::ldexp(1.0, 10) - 1);
	f.round_to_bits(4);
	EXPECT_EQ(1024.0, f.to_dbl());
	// 1011 kept to three bits is 101 and a half, and the tie goes up to 110, which is 12.
	Float g = from(0b1011);
	g.round_to_bits(3);
	EXPECT_EQ(12.0, g.to_dbl());
}

TEST(IntMultiPrec, product_keeps_the_top_words_and_reports_the_shift)
{
	Int a;
	a.set_word(3, 1);
	Int b;
	b.set_word(3, 1);
	b.set_neg(true);
	// B^3 * B^3 = B^6: the top nonzero word is 6, shift 7 - 6.
	EXPECT_EQ(1, a.mul_normalise(b, true));
	EXPECT_EQ(1u, a.get_word(3));
	EXPECT_EQ(0u, a.get_word(0));
	EXPECT_TRUE(a.is_neg());

	Int c;
	c.set_word(0, 3);
	Int zero;
	EXPECT_EQ(0, c.mul_normalise(zero, true));
	EXPECT_TRUE(c.is_zero());
	EXPECT_FALSE(c.is_neg());
}

TEST(IntMultiPrec, shift_right_rounds_half_up)
{
	Int a;
	a.set_word(0, 0b1011);
	a.shift_right(2, true);
	EXPECT_EQ(0b11u, a.get_word(0));
	Int b;
	b.set_word(1, 5);
	// Half a word below the cut: 5.5 becomes 6 when rounding is on.
	b.set_word(0, Int::WORD_BASE / 2);
	b.shift_right(28, true);
	EXPECT_EQ(6u, b.get_word(0));
	EXPECT_EQ(0u, b.get_word(1));
	Int c;
	c.set_word(1, 5);
	c.shift_right(28, false);
	EXPECT_EQ(5u, c.get_word(0));
}

TEST(FloatMultiPrecPrint, shortest_digits_and_leading_position)
{
	struct Case
	{
		double val;
		int base;
		int k;
		char const* digits;
	};
	// 1e23 lies exactly halfway between two doubles, so it does not count as a short form of the
	// one below it, and sixteen nines are expected. For 0.375 in base 2, 0.11 is 0.75, and k = -1
	// halves it.
	Case const cases[] = {
		{ 0.1, 10, 0, "1" },
		{ 1.0 / 3.0, 10, 0, "3333333333333333" },
		{ 2.0, 10, 1, "2" },
		{ 1.5, 10, 1, "15" },
		{ 100.0, 10, 3, "1" },
		{ 9.5, 10, 1, "95" },
		{ 1e23, 10, 23, "9999999999999999" },
		{ 5e-324, 10, -323, "5" },
		{ 0.375, 2, -1, "11" },
		{ 255.0, 2, 8, "11111111" },
	};
	for (auto const& c : cases)
	{
		int k = 0;
		EXPECT_EQ(c.digits, digits_of(c.val, c.base, k)) << c.val;
		EXPECT_EQ(c.k, k) << c.val;
	}
}
