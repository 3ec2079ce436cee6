#include "brn/txt/out/Print.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

using brn::txt::out::Print;

namespace
{

// Scientific notation with truncation and room for every digit prints exactly
// the generator's shortest digits.
char const SHORTEST_FORMAT[] = "%1ep40t%";

int count_mantissa_digits(std::string const& text)
{
	int nbr = 0;
	for (char c : text)
	{
		if (c == 'e')
		{
			break;
		}
		if (c >= '0' && c <= '9')
		{
			++nbr;
		}
	}
	return nbr;
}

void expect_reads_back(Print& p, double val)
{
	p.print(SHORTEST_FORMAT).arg(val);
	std::string const& text = p;
	double const back = std::strtod(text.c_str(), nullptr);
	ASSERT_EQ(std::bit_cast<uint64_t>(val), std::bit_cast<uint64_t>(back)) << text;
	ASSERT_LE(count_mantissa_digits(text), 17) << text;
}

}  // namespace

TEST(ShortestDigits, random_doubles_read_back_to_the_same_bits)
{
	std::mt19937_64 rng(20261217);
	Print p;
	int nbr_checked = 0;
	while (nbr_checked < 100000)
	{
		double const val = std::bit_cast<double>(rng());
		if (!std::isfinite(val))
		{
			continue;
		}
		expect_reads_back(p, val);
		if (HasFatalFailure())
		{
			return;
		}
		++nbr_checked;
	}
}

TEST(ShortestDigits, powers_of_two_and_range_ends_read_back)
{
	// At a power of two the next smaller double is twice as close as the next
	// larger one; the digits must stay inside the narrower half.
	Print p;
	for (int e = -1074; e <= 1023; ++e)
	{
		expect_reads_back(p, std::ldexp(1.0, e));
		expect_reads_back(p, std::nextafter(std::ldexp(1.0, e), 0.0));
		if (HasFatalFailure())
		{
			return;
		}
	}
	expect_reads_back(p, std::numeric_limits<double>::max());
	expect_reads_back(p, std::numeric_limits<double>::min());
	expect_reads_back(p, std::numeric_limits<double>::denorm_min());
}

TEST(ShortestDigits, known_shortest_forms)
{
	struct Case
	{
		double val;
		char const* expected;
	};
	Case const cases[] = {
		{ 0.1, "1e-1" },
		{ 1.0 / 3.0, "3.333333333333333e-1" },
		{ 2.0, "2e0" },
		{ 5e-324, "5e-324" },
		{ 1.7976931348623157e308, "1.7976931348623157e308" },
		// The midpoint to the next double is exactly 1e23; the digits stay
		// strictly inside the interval.
		{ 1e23, "9.999999999999999e22" },
		{ 123456.789, "1.23456789e5" },
	};
	Print p;
	for (auto const& c : cases)
	{
		p.print(SHORTEST_FORMAT).arg(c.val);
		EXPECT_EQ(c.expected, static_cast<std::string const&>(p));
	}
}
