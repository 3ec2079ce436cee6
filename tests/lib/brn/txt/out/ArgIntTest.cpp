/*
 * Checks the text ArgInt prints for integers under sign, base, grouping and field options, using
 * tables run by expect_cases. The last test covers log_int, the digit count helper, on its own.
 */
#include "brn/txt/out/ArgInt.h"

#include "CaptureDev.h"

#include <gtest/gtest.h>

#include <climits>

using brn::txt::out::ArgInt;
using plx_test::print_with;

namespace
{

struct ArgIntCase
{
	char const* opts;
	long long val;
	char const* expected;
};

}  // namespace

// LLONG_MIN is included because its magnitude does not fit in a long long. The - option puts a
// space where + would put a plus.
TEST(ArgInt, plain_values_and_signs)
{
	ArgIntCase const cases[] = {
		{ "", 0, "0" },
		{ "", 7, "7" },
		{ "", -7, "-7" },
		{ "", 1234567890123LL, "1234567890123" },
		{ "", LLONG_MIN, "-9223372036854775808" },
		{ "", LLONG_MAX, "9223372036854775807" },
		{ "+", 5, "+5" },
		{ "+", 0, "+0" },
		{ "-", 5, " 5" },
		{ "-", 0, " 0" },
		{ "+", -5, "-5" },
		{ "-", -5, "-5" },
	};
	plx_test::expect_cases<ArgInt>(cases);
}

// The last base option wins, so xd prints 255 in decimal.
TEST(ArgInt, bases_and_case)
{
	ArgIntCase const cases[] = {
		{ "x", 255, "ff" },
		{ "X", 255, "FF" },
		{ "b", 255, "11111111" },
		{ "B", 5, "101" },
		{ "x", -255, "-ff" },
		{ "X", 1114112, "110000" },
		{ "b", LLONG_MIN, "-1000000000000000000000000000000000000000000000000000000000000000" },
		{ "X", LLONG_MIN, "-8000000000000000" },
		{ "xd", 255, "255" },
		{ "m2rw0x", 10, "0a" },
		{ "m2rw0X", 10, "0A" },
	};
	plx_test::expect_cases<ArgInt>(cases);
}

// Fill zeros are grouped like digits: 1234 in ten places becomes 00 001 234, and a minus sign
// takes one of those places.
TEST(ArgInt, grouping_counts_separators_in_the_field)
{
	ArgIntCase const cases[] = {
		{ "s3", 1234567, "1 234 567" },
		{ "s3", 123, "123" },
		{ "s3", 1234, "1 234" },
		{ "s3", -1234567, "-1 234 567" },
		{ "s4x", 0x123456, "12 3456" },
		{ "s1", 123, "1 2 3" },
		{ "s3m10rw0", 1234, "00 001 234" },
		{ "s3m9rw0", 1234, "0 001 234" },
		{ "s3m10r", 1234, "     1 234" },
		{ "s3m10rw0", -1234, "-0 001 234" },
		{ "s3m4", 1234567, "#" },
	};
	plx_test::expect_cases<ArgInt>(cases);
}

// Zero fill goes between sign and digits, other fill before the sign. When centring 42 in five
// places, the odd space goes to the right.
TEST(ArgInt, justification_and_fill)
{
	ArgIntCase const cases[] = {
		{ "m5r", 42, "   42" },
		{ "m5rw0", -42, "-0042" },
		{ "m5rw*", -42, "**-42" },
		{ "m5c", 42, " 42  " },
		{ "m6c", 42, "  42  " },
		{ "m5k", 42, "42   " },
		{ "m5", 42, "42" },
		{ "m5l", 42, "42" },
		{ "m5r+", 42, "  +42" },
		{ "m5rw0-", 42, " 0042" },
		{ "m2r", 42, "42" },
	};
	plx_test::expect_cases<ArgInt>(cases);
}

// A sign counts towards the width, so -42 overflows two places. Plain left justification prints a
// single mark instead of a full field.
TEST(ArgInt, values_wider_than_the_field_print_the_fallback)
{
	ArgIntCase const cases[] = {
		{ "m4r", 123456, "####" },
		{ "m4c", 123456, "####" },
		{ "m4k", 123456, "####" },
		{ "m4", 123456, "#" },
		{ "m0", 1, "" },
		{ "m0r", 1, "" },
		{ "m2r", -42, "##" },
		{ "m2r+", 42, "##" },
		{ "m1", 0, "0" },
	};
	plx_test::expect_cases<ArgInt>(cases);
}

// Dividing 10 by 10 reaches zero after two steps, giving 1; zero needs no step, giving -1.
TEST(ArgInt, log_int_counts_divisions_minus_one)
{
	EXPECT_EQ(0, ArgInt::log_int(9, 10));
	EXPECT_EQ(1, ArgInt::log_int(10, 10));
	EXPECT_EQ(-1, ArgInt::log_int(0, 10));
	EXPECT_EQ(63, ArgInt::log_int(LLONG_MIN, 2));
	EXPECT_EQ(18, ArgInt::log_int(LLONG_MIN, 10));
}
