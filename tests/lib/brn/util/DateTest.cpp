/*
 * Checks a calendar date with time of day: day arithmetic, the printed form and its parser, adding
 * time, durations and the binary form. Months and days count from 0 throughout, so December 31 is
 * month 11, day 30, while the printed text shows days from 1. The constructor taking numbers
 * stores them unchecked, whereas set() and read() refuse bad values. Both of those can fail part
 * way, and the fields taken before the failure stay changed.
 */
#include "brn/util/Date.h"

#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputBase.h"

#include "support/LogCapture.h"
#include "lib/brn/support/VectorWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using brn::util::Date;
using ::testing::ElementsAre;

// Expected content of a Date, with month and day counted from 0. An empty initialiser gives zeros.
struct Fields
{
	int year, month, day, hour, minute;
	double second;
};

void expect_fields(Date const& d, Fields const& f)
{
	EXPECT_EQ(d.get_year(), f.year);
	EXPECT_EQ(d.get_month(), f.month);
	EXPECT_EQ(d.get_day(), f.day);
	EXPECT_EQ(d.get_hour(), f.hour);
	EXPECT_EQ(d.get_minute(), f.minute);
	EXPECT_DOUBLE_EQ(d.get_second(), f.second);
}

std::string print(Date const& d)
{
	// PRINT_LEN leaves out the terminator, so the buffer needs one more byte.
	char buf [Date::PRINT_LEN + 1];
	d.print(buf);
	return buf;
}

using plx_test::VectorWriter;

// Follows the Gregorian rule: multiples of 4 are leap years, except centuries that are not
// multiples of 400, so 1900 is not one and 2000 is. Month 1 is February.
TEST(Date, leap_years)
{
	EXPECT_TRUE(Date::is_bissextile_year(2000));
	EXPECT_TRUE(Date::is_bissextile_year(1996));
	EXPECT_TRUE(Date::is_bissextile_year(0));
	EXPECT_FALSE(Date::is_bissextile_year(1900));
	EXPECT_FALSE(Date::is_bissextile_year(2001));
	EXPECT_EQ(Date::get_days_per_month(2000, 1), 29);
	EXPECT_EQ(Date::get_days_per_month(1900, 1), 28);
	EXPECT_EQ(Date::get_days_per_month(2001, 11), 31);
}

TEST(Date, day_counts)
{
	// Day 0 is the first of January of year 0, and year 0 counts as a leap year.
	EXPECT_EQ(Date::compute_nbr_days_from_christ(0, 0, 0), 0);
	EXPECT_EQ(Date::compute_nbr_days_from_christ(1970, 0, 0), 719528);
	EXPECT_EQ(Date::compute_nbr_days_from_christ(2001, 0, 0), 730851);
	// January and February of a leap year come before March 1: 31 + 29 = 60.
	EXPECT_EQ(Date::compute_day_of_the_year(2000, 2, 0), 60);
	EXPECT_EQ(Date::compute_day_of_the_year(2001, 2, 0), 59);
	EXPECT_EQ(Date::compute_day_of_the_year(2001, 0, 5), 5);
	// A negative month adds no days, leaving just the day.
	EXPECT_EQ(Date::compute_day_of_the_year(2001, -1, 5), 5);
}

// The inverse must give back every day in order, through all the cycle edges
// (centuries, the 400-year leap, the 4-year leaps).
TEST(Date, day_number_to_date_is_the_exact_inverse_day_by_day)
{
	// These three follow the calendar by simple counting and act as the reference for the computed
	// date. They must advance once per day number, after both directions have been compared.
	int year = 0;
	int month = 0;
	int day = 0;
	// 800000 days reach beyond the year 2190, past the 400-year edge at 2000 and the ordinary
	// century 2100.
	for (long n = 0; n < 800000; ++n)
	{
		// Set to an impossible value so that an output left unwritten is noticed.
		int y = -1;
		int m = -1;
		int d = -1;
		Date::make_date_w_nbr_days_from_christ(y, m, d, n);
		if (y != year || m != month || d != day)
		{
			FAIL() << "day " << n << " gave " << y << "-" << m << "-" << d
			       << " instead of " << year << "-" << month << "-" << day;
		}
		ASSERT_EQ(Date::compute_nbr_days_from_christ(year, month, day), n);
		if (++day >= Date::get_days_per_month(year, month))
		{
			day = 0;
			if (++month >= 12)
			{
				month = 0;
				++year;
			}
		}
	}
}

TEST(Date, printed_form)
{
	EXPECT_EQ(print(Date()), "Sat Jan 01 00:00:00 2000");
	EXPECT_EQ(print(Date(2001, 0, 0, 0, 0, 0.0)), "Mon Jan 01 00:00:00 2001");
	EXPECT_EQ(print(Date(1970, 0, 0, 0, 0, 0.0)), "Thu Jan 01 00:00:00 1970");
	// Seconds are cut, not rounded: 7.99 prints as 07. Day 28 prints as 29.
	EXPECT_EQ(print(Date(2024, 1, 28, 9, 5, 7.99)), "Thu Feb 29 09:05:07 2024");
	EXPECT_EQ(print(Date(812, 11, 30, 23, 59, 59.5)), "Mon Dec 31 23:59:59 0812");
	// Unchecked values keep the fixed width and read nothing outside the tables.
	EXPECT_EQ(print(Date(-1, 12, 0, 0, 0, 0.0)).size(), 24u);
}

// One text for the parser. The fields matter only if ret is 0, and the log message is null in that
// case.
struct ParseCase
{
	char const* text;
	int ret;
	Fields fields;
	char const* log_msg;
};

TEST(Date, parsing_the_printed_form)
{
	// February 29 passes for 2000 and fails for 2001, so the day can be judged only with the year,
	// which stands last in the text. Day numbers need two digits, month names are case-sensitive,
	// and "0/" tries the character just below '0'.
	const ParseCase cases [] = {
		{ "Mon Jan 01 00:00:00 2001", 0, { 2001, 0, 0, 0, 0, 0.0 }, nullptr },
		{ "Xyz Dec 31 23:59:59 1999", 0, { 1999, 11, 30, 23, 59, 59.0 }, nullptr },
		{ "Tue Feb 29 10:00:00 2000", 0, { 2000, 1, 28, 10, 0, 0.0 }, nullptr },
		{ "Thu Feb 29 10:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid day" },
		{ "Mon Jan  1 00:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid day" },
		{ "Mon Jan 00 00:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid day" },
		{ "Mon Apr 31 00:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid day" },
		{ "Mon jan 01 00:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid month" },
		{ "Mon Jan 01 24:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid hour" },
		{ "Mon Jan 01 0/:00:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid hour" },
		{ "Mon Jan 01 00:60:00 2001", Date::Err_PARSE, {}, "ctor(): Invalid minute" },
		{ "Mon Jan 01 00:00:60 2001", Date::Err_PARSE, {}, "ctor(): Invalid second" },
		{ "Mon Jan 01 00:00:59 2001", 0, { 2001, 0, 0, 0, 0, 59.0 }, nullptr },
		{ "Mon Jan 01 00:00:00 ~001", Date::Err_PARSE, {}, "Invalid year" },
		{ "Mon Jan 01 00:00:00 200", Date::Err_PARSE, {}, "ctor(): Invalid string" },
		{ "", Date::Err_PARSE, {}, "ctor(): Invalid string" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.text);
		plx_test::LogCapture log;
		Date d;
		EXPECT_EQ(d.set(c.text), c.ret);
		if (c.ret == 0)
		{
			expect_fields(d, c.fields);
			EXPECT_TRUE(log.lines().empty());
			// The first four characters are skipped because the weekday is not checked when
			// parsing ("Xyz" is accepted), while printing works it out from the date.
			EXPECT_EQ(print(d).substr(4), std::string(c.text).substr(4));
		}
		else
		{
			ASSERT_EQ(log.lines().size(), 1u);
			EXPECT_EQ(log.lines()[0].msg, c.log_msg);
			EXPECT_EQ(log.lines()[0].level, 2);
		}
	}
}

TEST(Date, failed_parse_keeps_the_fields_stored_so_far)
{
	plx_test::LogCapture log;
	Date d(1990, 5, 5, 5, 5, 5.0);
	EXPECT_EQ(d.set("Mon Jan 01 00:99:00 2001"), Date::Err_PARSE);
	// The minute is stored before it is refused, so 99 remains. The seconds come after it and keep
	// the old 5.0.
	expect_fields(d, { 2001, 0, 0, 0, 99, 5.0 });
}

// A constructor has no return code, so a bad string ends in an exception, with the same log line
// that set() gives.
TEST(Date, construction_from_a_bad_string_throws)
{
	plx_test::LogCapture log;
	EXPECT_NO_THROW(Date("Mon Jan 01 00:00:00 2001"));
	try
	{
		Date d("Mon Jan 32 00:00:00 2001");
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ(e.what(), "brn::sys::Date::Date(): Invalid string.");
	}
	EXPECT_THAT(log.messages(), ElementsAre("ctor(): Invalid day"));
}

// A start date, the amounts to add, which may be negative or exceed their unit, and the expected
// date.
struct AddCase
{
	Fields start;
	int years, months, days, hours, minutes;
	double seconds;
	Fields result;
};

TEST(Date, adding_time_normalises_every_unit)
{
	// Months are added first and a day beyond the new month is carried on: January 31, 2001 plus a
	// month gives day index 30 in February, and 30 - 28 = 2 is March 3. In 2000 the result is
	// March 2. Going back 18 months from month 5 gives -13, which becomes month 11 two years
	// earlier.
	const AddCase cases [] = {
		// An hour past 23:30 on new year's eve.
		{ { 2000, 11, 30, 23, 30, 0.0 }, 0, 0, 0, 0, 0, 3600.0, { 2001, 0, 0, 0, 30, 0.0 } },
		{ { 2001, 0, 14, 0, 0, 0.0 }, 0, -1, 0, 0, 0, 0.0, { 2000, 11, 14, 0, 0, 0.0 } },
		// January 31 plus a month rolls over February's end.
		{ { 2001, 0, 30, 0, 0, 0.0 }, 0, 1, 0, 0, 0, 0.0, { 2001, 2, 2, 0, 0, 0.0 } },
		{ { 2000, 0, 30, 0, 0, 0.0 }, 0, 1, 0, 0, 0, 0.0, { 2000, 2, 1, 0, 0, 0.0 } },
		{ { 2000, 1, 28, 12, 0, 0.0 }, 1, 0, 0, 0, 0, 0.0, { 2001, 2, 0, 12, 0, 0.0 } },
		{ { 2000, 0, 0, 0, 0, 0.0 }, 0, 0, 0, 0, 0, -0.5, { 1999, 11, 30, 23, 59, 59.5 } },
		{ { 2000, 0, 0, 0, 0, 0.0 }, 0, 0, 0, -25, 0, 0.0, { 1999, 11, 29, 23, 0, 0.0 } },
		{ { 2000, 0, 0, 0, 0, 0.0 }, 0, 0, 366, 0, 0, 0.0, { 2001, 0, 0, 0, 0, 0.0 } },
		{ { 2000, 5, 10, 10, 10, 10.0 }, 0, -18, 0, 0, 0, 0.0, { 1998, 11, 10, 10, 10, 10.0 } },
		{ { 1900, 1, 27, 0, 0, 0.0 }, 0, 0, 1, 0, 0, 0.0, { 1900, 2, 0, 0, 0, 0.0 } },
		{ { 2000, 1, 27, 0, 0, 0.0 }, 0, 0, 1, 0, 0, 0.0, { 2000, 1, 28, 0, 0, 0.0 } },
		{ { 2000, 0, 0, 0, 0, 0.0 }, 0, 0, 0, 0, 125, 0.0, { 2000, 0, 0, 2, 5, 0.0 } },
	};
	for (auto const& c : cases)
	{
		Date d(c.start.year, c.start.month, c.start.day, c.start.hour, c.start.minute, c.start.second);
		SCOPED_TRACE(print(d));
		d.add_time(c.years, c.months, c.days, c.hours, c.minutes, c.seconds);
		expect_fields(d, c.result);
	}
}

TEST(Date, duration_between_dates)
{
	const Date a(2001, 0, 0, 0, 0, 0.0);
	const Date b(2000, 11, 30, 23, 59, 30.0);
	// The result is in seconds and signed: positive if the argument is the earlier date.
	EXPECT_DOUBLE_EQ(a.compute_duration_since(b), 30.0);
	EXPECT_DOUBLE_EQ(b.compute_duration_since(a), -30.0);
	// 2000 is a leap year, hence 366 days.
	EXPECT_DOUBLE_EQ(Date(2001, 0, 0, 0, 0, 0.0).compute_duration_since(Date(2000, 0, 0, 0, 0, 0.0)), 366 * 86400.0);
}

TEST(Date, binary_form_is_sixteen_big_endian_bytes)
{
	VectorWriter w;
	Date(2001, 11, 30, 23, 59, 1.5).write(w);
	// The year takes four bytes (2001 = 0x07D1), month, day, hour and minute one byte each, and
	// the seconds an eight-byte double, where 1.5 is 3FF8 followed by zeros.
	EXPECT_THAT(w._bytes, ElementsAre(
		0x00, 0x00, 0x07, 0xD1, 11, 30, 23, 59,
		0x3F, 0xF8, 0, 0, 0, 0, 0, 0));

	brn::util::BinaryStreamInput in(w._bytes.data(), w._bytes.size());
	Date back;
	EXPECT_EQ(back.read(in), 0);
	expect_fields(back, { 2001, 11, 30, 23, 59, 1.5 });
	EXPECT_TRUE(in.empty());
}

TEST(Date, reading_a_short_form_stops_at_the_first_missing_field)
{
	VectorWriter w;
	Date(1999, 4, 3, 2, 1, 0.0).write(w);
	const struct
	{
		// Number of bytes offered to the reader. With 5 bytes the year (0 to 3) and the month (4)
		// are complete and the day is the first one missing. With 15 only the last byte of the
		// seconds is absent.
		size_t len;
		char const* msg;
		Fields fields;
	} cases [] = {
		{ 3, "Date: Error while reading _year", { 2000, 0, 0, 0, 0, 0.0 } },
		{ 5, "Date: Error while reading _day", { 1999, 4, 0, 0, 0, 0.0 } },
		{ 7, "Date: Error while reading _minute", { 1999, 4, 3, 2, 0, 0.0 } },
		{ 15, "Date: Error while reading _second", { 1999, 4, 3, 2, 1, 0.0 } },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.msg);
		plx_test::LogCapture log;
		brn::util::BinaryStreamInput in(w._bytes.data(), c.len);
		// Starts as January 1, 2000, which is what the fields not reached still show.
		Date d;
		EXPECT_EQ(d.read(in), brn::util::BinaryStreamInput::Err_RANGE);
		EXPECT_THAT(log.messages(), ElementsAre(c.msg));
		expect_fields(d, c.fields);
	}
}

// The seconds field is a double taken from outside: NaN, infinities and
// values outside a minute are refused like a short read, and the date keeps
// its previous seconds.
TEST(Date, reading_refuses_seconds_that_are_no_time_of_day)
{
	// The accepted range begins at 0 and ends just before 60, so 60.0 is refused here and 59.999
	// is accepted at the end of the test.
	const double bad [] = {
		std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
		-std::numeric_limits<double>::infinity(), 1e300, 60.0, -0.5
	};
	for (double s : bad)
	{
		SCOPED_TRACE(s);
		VectorWriter w;
		// Neither the constructor nor write() checks the seconds, which is how the bad bytes can
		// be produced here.
		Date(1999, 4, 3, 2, 1, s).write(w);
		plx_test::LogCapture log;
		brn::util::BinaryStreamInput in(w._bytes.data(), w._bytes.size());
		Date d(2000, 0, 0, 0, 0, 12.5);
		EXPECT_EQ(d.read(in), brn::util::BinaryStreamInput::Err_RANGE);
		EXPECT_THAT(log.messages(), ElementsAre("Date: Error while reading _second"));
		// The other five fields come from the stream, only the seconds keep their 12.5.
		expect_fields(d, { 1999, 4, 3, 2, 1, 12.5 });
		// The eight bytes of the refused seconds are not consumed: the position is right after the
		// minute.
		EXPECT_EQ(in.tell(), 8u);
	}
	VectorWriter w;
	Date(1999, 4, 3, 2, 1, 59.999).write(w);
	brn::util::BinaryStreamInput in(w._bytes.data(), w._bytes.size());
	Date d;
	EXPECT_EQ(d.read(in), 0);
	EXPECT_DOUBLE_EQ(d.get_second(), 59.999);
}

TEST(Date, printing_unchecked_seconds_keeps_the_width)
{
	EXPECT_EQ(print(Date(2000, 0, 0, 0, 0, 1e300)).size(), 24u);
	// NaN has no digits to show and prints as 00.
	EXPECT_EQ(print(Date(2000, 0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN())), "Sat Jan 01 00:00:00 2000");
	// Too large a value keeps its last two digits, 123 giving 23, and nothing is carried into the
	// minutes.
	EXPECT_EQ(print(Date(2000, 0, 0, 0, 0, 123.0)), "Sat Jan 01 00:00:23 2000");
}

}  // namespace
