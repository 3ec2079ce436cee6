/*
 * Checks the text ArgFloat produces, mostly through tables of option text, value and expected
 * output that expect_cases runs one row at a time. The tables cover the choice of notation,
 * rounding, exponents, fields and bases; the last tests cover long double input and values that
 * cannot be printed.
 */
#include "brn/txt/out/ArgFloat.h"

#include "CaptureDev.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

using brn::txt::out::ArgFloat;
using plx_test::print_with;

namespace
{

struct Case
{
	char const* opts;
	// Widening a double literal keeps its exact binary value, so rows such as 0.35 still test the
	// double and not the decimal.
	long double val;
	char const* expected;
};

}  // namespace

// 9999999999 has ten digits and stays plain, while 1e10 has eleven and turns scientific. At the
// small end 0.000001 just fits the six default decimals and 1e-7 does not. With a sign option the
// exponent gets a plus too.
TEST(ArgFloat, automatic_notation_switches_at_ten_digits_and_the_decimals)
{
	Case const cases[] = {
		{ "", 0.0, "0" },
		{ "", -0.0, "0" },
		{ "", 1.5, "1.5" },
		{ "", -1.5, "-1.5" },
		{ "", 0.1, "0.1" },
		{ "", 1.0 / 3.0, "0.333333" },
		{ "", 123.456, "123.456" },
		{ "", 1e10, "1e10" },
		{ "", 1234567890.0, "1234567890" },
		{ "", 9999999999.0, "9999999999" },
		{ "", 123456789012.0, "1.234568e11" },
		{ "", 0.000001, "0.000001" },
		{ "", 1e-7, "1e-7" },
		{ "", 5e-324, "5e-324" },
		{ "", DBL_MAX, "1.797693e308" },
		{ "p2", 0.001, "1e-3" },
		{ "+", 1e10, "+1e+10" },
		{ "-", 1e10, " 1e+10" },
		{ "+", 0.0, "+0" },
		{ "-", 2.5, " 2.5" },
		{ "g", 1e10, "1e10" },
	};
	plx_test::expect_cases<ArgFloat>(cases);
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, while t cuts instead. 0.35 prints as
// 0.3 because the nearest double lies just below it. Trailing zeros are dropped unless v is set.
TEST(ArgFloat, rounding_at_the_last_printed_digit)
{
	Case const cases[] = {
		{ "p0", 2.5, "3" },
		{ "fp0", 0.5, "1" },
		{ "p0", 0.5, "5e-1" },
		{ "p0", -2.5, "-3" },
		{ "p2", 0.125, "0.13" },
		{ "p2t", 0.125, "0.12" },
		{ "p1", 0.25, "0.3" },
		{ "p1", 0.35, "0.3" },
		{ "p2", 1.005, "1" },
		{ "p2v", 1.005, "1.00" },
		{ "p3t", 2.9999, "2.999" },
		{ "p1", 9.96, "10" },
		{ "p1v", 9.96, "10.0" },
		{ "fp2", 0.999, "1" },
		{ "e", 9.9999999, "1e1" },
		{ "ep2", 123456.0, "1.23e5" },
		{ "ep2", DBL_MAX, "1.8e308" },
		{ "ep0", DBL_MAX, "2e308" },
		{ "f", 1e-7, "0" },
		{ "f", 6e-7, "0.000001" },
		{ "p20", 0.1, "0.1" },
		{ "fp7", 0.5, "0.5" },
		{ "fp7v", 0.5, "0.5000000" },
		{ "v", 0.0, "0.000000" },
		{ "p0v", 2.0, "2" },
		{ "m2v", 3.14, "3." },
		{ "fp0", 1e22, "10000000000000000000000" },
	};
	plx_test::expect_cases<ArgFloat>(cases);
}

// The number after e is the least count of exponent digits. With s3 the exponent is held to
// multiples of three: 0.012345 has exponent -2, which becomes -3 and gives 12.345e-3.
TEST(ArgFloat, scientific_notation_exponent_layout)
{
	Case const cases[] = {
		{ "e", 0.0, "0e0" },
		{ "e", 1.5, "1.5e0" },
		{ "e", 0.00012345, "1.2345e-4" },
		{ "e", -0.00012345, "-1.2345e-4" },
		{ "e2", 1.5, "1.5e00" },
		{ "e3", 1e-7, "1e-007" },
		{ "e12", 1.0, "1e000000000000" },
		{ "eD", 1e-7, "1E-7" },
		{ "+e", 1.5, "+1.5e+0" },
		{ "es3", 1234.5, "1.2345e3" },
		{ "es3", 0.0012345, "1.2345e-3" },
		{ "es3", 0.012345, "12.345e-3" },
		{ "es3", 123456.0, "123.456e3" },
		{ "e!", 1.5, "1.5e0" },
	};
	plx_test::expect_cases<ArgFloat>(cases);
}

// In m5, 3.14159 keeps three decimals. With m1r, 9.96 without decimals rounds to 10, which needs
// two places, so the fallback is printed.
TEST(ArgFloat, fields_shrink_the_decimals_before_giving_up)
{
	Case const cases[] = {
		{ "m5", 3.14159, "3.142" },
		{ "m1", 3.14159, "3" },
		{ "m5r", 123456.0, "#####" },
		{ "m5", 123456.0, "#" },
		{ "m8r", 3.14159, " 3.14159" },
		{ "m8rw0", -3.5, "-00003.5" },
		{ "m8c", 1.5, "  1.5   " },
		{ "m8k", 1.5, "1.5     " },
		{ "m6", 1e10, "1e10" },
		{ "m3", 1e10, "#" },
		{ "m1r", 9.96, "#" },
		{ "m2", 9.96, "10" },
		{ "s3", 1234567.25, "1 234 567.25" },
		{ "s3", 1234567.0, "1 234 567" },
		{ "s3m12rw0", 1234.5, "00 001 234.5" },
	};
	plx_test::expect_cases<ArgFloat>(cases);
}

// The exponent is written in the same base: 0.375 is binary 1.1 times two to the power -2, and -2
// prints as -10.
TEST(ArgFloat, other_bases_use_the_same_digits_and_case)
{
	Case const cases[] = {
		{ "x", 255.5, "ff.8" },
		{ "X", 255.5, "FF.8" },
		{ "b", 0.375, "0.011" },
		{ "be", 0.375, "1.1e-10" },
		{ "xe", 4096.0, "1e3" },
		{ "X", 0.1, "0.19999A" },
	};
	plx_test::expect_cases<ArgFloat>(cases);
}

TEST(ArgFloat, long_double_is_printed_through_double)
{
	EXPECT_EQ("0.1", print_with<ArgFloat>("", 0.1L));
	// Below the range of double: zero, keeping the sign.
	EXPECT_EQ("0", print_with<ArgFloat>("", 1e-4000L));
	EXPECT_EQ("-0", print_with<ArgFloat>("", -1e-4000L));
}

TEST(ArgFloat, nan_and_infinities_throw_before_printing)
{
	long double const bad_arr[] = {
		std::numeric_limits<double>::quiet_NaN(),
		std::numeric_limits<double>::infinity(),
		-std::numeric_limits<double>::infinity(),
		1e4000L,
	};
	for (long double bad : bad_arr)
	{
		// Built by hand instead of through print_with, so that the device outlives the exception
		// and its text can be checked.
		brn::txt::out::FmtInfo fmt;
		plx_test::CaptureDev dev;
		ArgFloat printer(dev, fmt);
		try
		{
			printer.print(bad);
			ADD_FAILURE() << "no exception for " << double(bad);
		}
		catch (std::runtime_error const& e)
		{
			EXPECT_STREQ("brn::math::FloatMultiPrec::from_dbl(): provided data is NaN", e.what());
		}
		EXPECT_EQ("", dev._text);
	}
}
