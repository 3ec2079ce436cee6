/*
 * Feeds format strings and arguments to Print, which keeps its text as a std::string, and to
 * PrintNa, which writes into a char buffer of the caller. A test sets the format with print or
 * cat, passes values through chained arg calls and compares the text, which appears once the
 * highest-numbered placeholder has its argument. Several tests count the begin and end calls
 * around the text, or fill a buffer with a marker character to see which bytes were written.
 */
#include "brn/txt/out/FmtInfo.h"
#include "brn/txt/out/Print.h"
#include "brn/txt/out/PrintNa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using brn::txt::out::Print;
using brn::txt::out::PrintInterface;
using brn::txt::out::PrintNa;

namespace
{

// Counts the front's bracketing calls around the text.
class CountingPrint : public Print
{
public:
	void print_begin() override
	{
		// Counts before forwarding, so the base class still does its own work and the text comes
		// out as from a plain Print.
		++_nbr_begin;
		Print::print_begin();
	}
	void print_end() override
	{
		++_nbr_end;
		Print::print_end();
	}

	// Both counters add up over the life of the object and are not cleared by a new print.
	int _nbr_begin = 0;
	int _nbr_end = 0;
};

// Returns a copy, so text taken from a Print does not change when that object is used again.
std::string str(Print const& p)
{
	return static_cast<std::string const&>(p);
}

}  // namespace

TEST(Print, placeholders_escapes_and_malformed_formats)
{
	struct Case
	{
		char const* format;
		char const* expected;
	};
	// Three string arguments a, b, c are given to every format.
	Case const cases[] = {
		{ "%1%/%2%/%3%", "a/b/c" },
		{ "%2% before %1%", "b before a" },
		{ "%1%%1%", "aa" },
		{ "%3% only", "c only" },
		{ "100%% sure", "100% sure" },
		{ "%d%s", "%d%s" },
		{ "%%1%%", "%1%" },
		{ "50%", "" },
		{ "%1", "" },
		{ "%1D", "" },
		{ "%1D%", "A" },
		{ "%1 q%", "a" },
		{ "%1m$9%|%2%", "|b" },
		{ "%0%|%1%", "|a" },
		{ "%01%", "a" },
		{ "no placeholder", "no placeholder" },
		{ "", "" },
		{ "%65%", "" },
		{ "%99999999999999999999%", "" },
		{ "\xc3\xa9%1%", "\xc3\xa9" "a" },
	};
	for (auto const& c : cases)
	{
		// A fresh object for each format, so an empty result comes from the format itself and not
		// from a case before it.
		Print p;
		p.print(c.format).arg("a").arg("b").arg("c");
		// The right side is a std::string, so the contents are compared and not the pointers.
		EXPECT_EQ(c.expected, str(p)) << '"' << c.format << '"';
	}
}

TEST(Print, text_is_produced_once_when_the_last_needed_argument_arrives)
{
	CountingPrint p;
	p.print("get_char_seq_len_ucs(): character out of range (0x%1X%)");
	EXPECT_EQ(0, p._nbr_begin);
	// The first argument completes the format: 1114112 is 0x110000. The seven zeros after it must
	// neither change the text nor start it again, as the counters below show.
	p.arg(1114112).arg(0).arg(0).arg(0).arg(0).arg(0).arg(0).arg(0);
	EXPECT_EQ("get_char_seq_len_ucs(): character out of range (0x110000)", str(p));
	EXPECT_EQ(1, p._nbr_begin);
	EXPECT_EQ(1, p._nbr_end);
}

TEST(Print, missing_arguments_produce_nothing)
{
	Print p;
	// Argument 2 has no placeholder but still takes its position, so the text waits for the third
	// value.
	p.print("%1% and %3%").arg(1).arg(2);
	EXPECT_EQ("", str(p));
	p.arg(3);
	EXPECT_EQ("1 and 3", str(p));
	p.arg(4);
	EXPECT_EQ("1 and 3", str(p));
}

TEST(Print, format_without_placeholders_is_produced_by_print_itself)
{
	CountingPrint p;
	p.print("static text");
	EXPECT_EQ("static text", str(p));
	// With no placeholder the text was complete before these arguments came; the end count of 1
	// shows that they produce nothing.
	p.arg(5).arg("x");
	EXPECT_EQ("static text", str(p));
	EXPECT_EQ(1, p._nbr_end);
}

TEST(Print, rejected_format_empties_the_device)
{
	Print p;
	p.print("kept");
	// The unclosed placeholder makes the format invalid. The text of the print before it must go
	// as well, so that stale output is not taken for the new one.
	p.print("broken %1").arg(1);
	EXPECT_EQ("", str(p));
	EXPECT_EQ(0, p.get_string_len());
}

TEST(Print, sixty_four_arguments_complete_and_more_are_dropped)
{
	std::string format;
	// Placeholders run from 64 down to 1, so the very first piece of output depends on the last
	// argument.
	for (int i = 64; i >= 1; --i)
	{
		format.append("%").append(std::to_string(i)).append("%,");
	}
	Print p;
	p.print(format.c_str());
	for (int i = 1; i <= 63; ++i)
	{
		p.arg(i);
	}
	EXPECT_EQ("", str(p));
	p.arg(64);
	std::string expected;
	for (int i = 64; i >= 1; --i)
	{
		expected.append(std::to_string(i)).append(",");
	}
	EXPECT_EQ(expected, str(p));
	for (int i = 0; i < 10; ++i)
	{
		p.arg(0);
	}
	EXPECT_EQ(expected, str(p));
}

TEST(Print, argument_types_and_parameters)
{
	Print p;
	unsigned int const u32 = 4000000000u;
	// Larger than a signed 32-bit integer can hold, so reading it as int would show a negative
	// number.
	long long const i64 = -5;
	unsigned long long const u64_big = 1ULL << 63;
	char const* const null_str = nullptr;
	char mutable_buf[] = "mut";
	p.print("%1%|%2%|%3%|%4%|%5%|%6%|%7%|%8%").arg(-3).arg(u32).arg(-4L).arg(7UL).arg(i64).arg(null_str).arg(mutable_buf).arg(2.5f);
	EXPECT_EQ("-3|4000000000|-4|7|-5||mut|2.5", str(p));

	// The top bit of an unsigned 64-bit value lands in the signed slot.
	p.print("%1X%").arg(u64_big);
	// As a signed 64-bit number 1ULL << 63 is -2^63, printed as a minus sign and its magnitude in
	// hexadecimal.
	EXPECT_EQ("-8000000000000000", str(p));

	int const local = 0;
	void const* const ptr = &local;
	p.print("%1x%").arg(ptr);
	char expected[32];
	// The address differs between runs, so the expected text is built here: lower-case digits
	// without a 0x prefix.
	std::snprintf(expected, sizeof(expected), "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(ptr)));
	EXPECT_EQ(expected, str(p));

	// Values after the first in an arg call are parameters for the format. Here '!' takes the next
	// one, giving 42 a width of 6 filled with zeros on the left, and "$2" picks the second, 4, for
	// padding on the right. For 3.14159 the parameter 2 is the number of decimals.
	p.print("[%1m!rw0%] [%1m$2k%] [%2fp!%]").arg(42, 6, 4).arg(3.14159, 2);
	EXPECT_EQ("[000042] [42  ] [3.14]", str(p));

	p.print("%1%").arg(1.0L / 4);
	EXPECT_EQ("0.25", str(p));
}

TEST(Print, type_names_are_demangled)
{
	Print p;
	// The 5 in the third placeholder cuts the name to its first five characters, "brn::".
	p.print("%1%, %2%, %3m5%").arg(typeid(int)).arg(typeid(std::vector<int>)).arg(typeid(Print));
	EXPECT_EQ("int, std::vector<int, std::allocator<int> >, brn::", str(p));
}

TEST(Print, cat_appends_pieces_with_one_begin)
{
	CountingPrint p;
	p.print("");
	p.cat(" ");
	p.cat("%1%\t").arg("name");
	EXPECT_EQ(" name\t", str(p));
	// Only print began the text; both cat calls continue it, but all three calls end it.
	EXPECT_EQ(1, p._nbr_begin);
	EXPECT_EQ(3, p._nbr_end);

	// Without a print before it, cat has to begin the text itself.
	CountingPrint fresh;
	fresh.cat("%1%").arg(7);
	EXPECT_EQ("7", str(fresh));
	EXPECT_EQ(1, fresh._nbr_begin);
}

TEST(Print, reset_forgets_the_pending_format)
{
	Print p;
	p.print("%1%");
	p.reset();
	p.arg(5);
	EXPECT_EQ("", str(p));
}

TEST(Print, nan_throws_after_the_text_before_it)
{
	CountingPrint p;
	double const nan = std::numeric_limits<double>::quiet_NaN();
	EXPECT_THROW(p.print("before %1% after").arg(nan), std::runtime_error);
	EXPECT_EQ("before ", str(p));
	// The exception leaves before the closing call, so print_end is not reached.
	EXPECT_EQ(0, p._nbr_end);

	// The object stays usable.
	p.print("%1%").arg(1.5);
	EXPECT_EQ("1.5", str(p));
}

TEST(PrintNa, cuts_at_the_capacity_and_reports_the_full_length)
{
	struct Case
	{
		char const* text;
		long capacity;
		char const* held;
		bool truncated;
		long len;
	};
	Case const cases[] = {
		{ "abcdef", 4, "abcd", true, 6 },
		{ "abcd", 4, "abcd", false, 4 },
		{ "", 4, "", false, 0 },
		{ "abc", 0, "", true, 3 },
	};
	for (auto const& c : cases)
	{
		char buf[8];
		std::memset(buf, 'Z', sizeof(buf));
		// The capacity leaves out the terminator: with 4, up to four characters are held and the
		// null may land in buf[4].
		PrintNa p(buf, c.capacity);
		p.print("%1%").arg(c.text);
		EXPECT_STREQ(c.held, buf) << c.text;
		EXPECT_EQ('\0', buf[std::min<long>(c.capacity, long(std::strlen(c.text)))]);
		EXPECT_EQ('Z', buf[c.capacity + 1]) << "wrote past capacity + 1";
		EXPECT_EQ(c.truncated, p.is_truncated()) << c.text;
		// The length counts what the text needed, not what was held: "abcdef" cut to four
		// characters still reports 6.
		EXPECT_EQ(c.len, p.get_string_len()) << c.text;
	}
}

// Widths, decimals and exponent sizes written in the format are bounded by the
// longest field a double written out in full needs; a huge one would otherwise
// take seconds.
TEST(PrintNa, widths_and_decimals_from_the_format_are_bounded)
{
	const long max_field = brn::txt::out::FmtInfo::MAX_FIELD_LEN;
	struct Case
	{
		char const* format;
		// Full length for the value 1.5, or -1 where it is not compared. Three decimals give
		// "1.500", length 5; a bounded number of decimals gives "1." and max_field digits.
		long len;
	};
	Case const cases[] = {
		{ "%1vp99999999%", 2 + max_field },
		{ "%1vp999999999%", 2 + max_field },
		{ "%1vp9223372036854775806%", -1 },     // beyond a long: the format is refused
		{ "%1m999999999r%", max_field },
		{ "%1m922337203685477580c%", max_field },
		{ "%1m922337203685477580k%", max_field },
		{ "%1m8r%", 8 },                       // ordinary widths unchanged
		{ "%1vp3%", 5 },
		{ "%1e100000000%", 4 + max_field },    // "1.5e", then the exponent's digits
		{ "%1g999999999%", 3 },                // no exponent shown: nothing to pad
		{ "%1e3%", 7 },
		{ "%1es100000000%", -1 },              // the step of the exponent: checked below
		{ "%1s100000000%", 3 },                // a group longer than the digits: no grouping
	};
	for (auto const& c : cases)
	{
		char buf[33];
		std::memset(buf, 'Z', sizeof(buf));
		// With capacity 31 the terminator lands at index 31 at the latest, so the marker at index
		// 32 must survive.
		PrintNa p(buf, 31);
		p.print(c.format).arg(1.5);
		EXPECT_EQ('Z', buf[32]) << c.format;
		if (c.len >= 0)
		{
			EXPECT_EQ(c.len, p.get_string_len()) << c.format;
			EXPECT_EQ(std::min(c.len, 31L), long(std::strlen(buf))) << c.format;
		}
		// The same formats applied to a string, since a width pads text as well as numbers.
		Print s;
		s.print(c.format).arg("ab");
		EXPECT_LE(long(s.get_str().size()), max_field) << c.format;
	}
	// A value below 1 in steps of a huge group would put that many digits
	// before the point.
	Print step;
	step.print("%1es100000000%").arg(0.015);
	EXPECT_LE(long(step.get_str().size()), max_field + 16);
	char buf[33];
	PrintNa p(buf, 32);
	p.print("%1vp99999999%").arg(1.5);
	EXPECT_STREQ("1.500000000000000000000000000000", buf);
}

TEST(PrintNa, pieces_are_terminated_after_each_cat)
{
	char buf[16] = {};
	PrintNa p(buf, 15);
	p.print("ab");
	EXPECT_STREQ("ab", buf);
	p.cat("%1%").arg(12);
	EXPECT_STREQ("ab12", buf);
	p.cat("%1%").arg("0123456789abcdef");
	// Four characters were already there, so 11 of the 16 new ones fit into 15, while the full
	// length becomes 4 + 16 = 20.
	EXPECT_STREQ("ab120123456789a", buf);
	EXPECT_TRUE(p.is_truncated());
	EXPECT_EQ(20, p.get_string_len());
}

TEST(PrintNa, log_call_shape_with_eight_arguments)
{
	char buf[256];
	PrintNa p(buf, sizeof(buf) - 1);
	// Four of the eight arguments are used and the trailing zeros are dropped. 25.0 with one
	// decimal prints as "25", without a trailing zero.
	p.print("%1%: %2% of %3% (%4fp1%)").arg("loader").arg(3).arg(12).arg(25.0).arg(0).arg(0).arg(0).arg(0);
	EXPECT_STREQ("loader: 3 of 12 (25)", buf);
}

// A NaN argument throws after the text before it was written: the fixed
// buffer is terminated all the same, so its reader stops within it.
TEST(PrintNa, a_throwing_argument_leaves_the_buffer_terminated)
{
	char buf[9];
	std::memset(buf, 'x', sizeof(buf));
	PrintNa p(buf, 7);
	EXPECT_THROW(p.print("100 %1%").arg(std::numeric_limits<double>::quiet_NaN()), std::runtime_error);
	// The fill holds no zero byte, so one found in the first 8 bytes was written as the
	// terminator.
	EXPECT_NE(nullptr, std::memchr(buf, 0, 8));
	EXPECT_EQ('x', buf[8]);
}
