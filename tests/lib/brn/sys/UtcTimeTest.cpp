/*
 * Checks conversions between a count of 100-nanosecond ticks starting at 1601 and calendar dates,
 * C time, floating-point seconds counted from 2001, and timespec. Cases build a time from a raw
 * tick count or a date, convert it and compare the result with fixed constants. Refused
 * conversions run on preset outputs, which shows whether the old value is kept or replaced by an
 * invalid one. The zone-dependent test uses a fixture that swaps the TZ environment variable and
 * puts it back afterwards.
 */
#include "brn/sys/UtcTime.h"

#include "brn/sys/posix/MacTimeFnc.h"
#include "brn/util/Date.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace
{

using brn::sys::MacTimeFnc;
using brn::sys::UtcTime;
using brn::util::Date;
using ::testing::ElementsAre;

constexpr auto UTC = brn::sys::TimeZoneType_UTC;
constexpr auto LOCAL = brn::sys::TimeZoneType_LOCAL;
// 11,644,473,600 seconds lie between the starts of 1601 and 1970, at ten million ticks a second.
constexpr long long TICKS_1970 = 116444736000000000LL;
// 978,307,200 seconds after the 1970 constant.
constexpr long long TICKS_2001 = 126227808000000000LL;

UtcTime make_ticks(long long ticks)
{
	UtcTime t;
	t.set(ticks);
	return t;
}

TEST(UtcTime, validity_and_c_time)
{
	// A default-built time holds -1 and is invalid, whereas tick 0 is a real instant, so a
	// comparison with zero cannot stand in for is_valid().
	EXPECT_FALSE(UtcTime().is_valid());
	EXPECT_EQ(UtcTime().get(), -1);
	EXPECT_TRUE(make_ticks(0).is_valid());

	const UtcTime epoch(0L);
	EXPECT_EQ(epoch.get(), TICKS_1970);
	long c_time = 99;
	EXPECT_EQ(epoch.conv_to_c_time(c_time), 0);
	EXPECT_EQ(c_time, 0);

	EXPECT_EQ(UtcTime(1234567890L).get(), TICKS_1970 + 12345678900000000LL);
}

TEST(UtcTime, c_time_outside_its_range_is_refused)
{
	// Whole seconds since 1970 are accepted from 0 to 4294967295, the largest unsigned 32-bit
	// value. Part seconds are cut off: 9999999 ticks past 1970 still give 0. One tick before 1970,
	// or second 4294967296, is refused.
	const struct
	{
		long long ticks;
		int ret;
		long c_time;
	} cases [] = {
		{ TICKS_1970 - 1, UtcTime::Err_C_TIME_RANGE, 0 },
		{ 0, UtcTime::Err_C_TIME_RANGE, 0 },
		{ TICKS_1970 + 9999999, 0, 0 },
		{ TICKS_1970 + 4294967295LL * 10000000, 0, 4294967295L },
		{ TICKS_1970 + 4294967296LL * 10000000, UtcTime::Err_C_TIME_RANGE, 0 },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.ticks);
		// No accepted case yields -7, so finding it afterwards proves that a refusal left the
		// output untouched.
		long c_time = -7;
		EXPECT_EQ(make_ticks(c.ticks).conv_to_c_time(c_time), c.ret);
		EXPECT_EQ(c_time, (c.ret == 0) ? c.c_time : -7);
	}
}

TEST(UtcTime, absolute_time_link)
{
	double at = -1;
	MacTimeFnc::UtcTime_to_CFAbsoluteTime(at, make_ticks(TICKS_2001));
	EXPECT_EQ(at, 0.0);
	MacTimeFnc::UtcTime_to_CFAbsoluteTime(at, make_ticks(0));
	EXPECT_DOUBLE_EQ(at, -12622780800.0);

	UtcTime t;
	MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, 0.0);
	EXPECT_EQ(t.get(), TICKS_2001);
	MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, 1.25);
	// 1.25 s times 10,000,000 ticks gives 12,500,000; the fraction is exact in binary, so an exact
	// comparison works.
	EXPECT_EQ(t.get(), TICKS_2001 + 12500000);

	EXPECT_DOUBLE_EQ(MacTimeFnc::MacTimeFnc_get_cf_absolute_time_offset(), 12622780800.0);
	auto const& origin = MacTimeFnc::MacTimeFnc_get_origin_gregorian_date();
	EXPECT_EQ(origin.year, 1601);
	EXPECT_EQ(origin.month, 1);
	EXPECT_EQ(origin.day, 1);
}

TEST(UtcTime, differences)
{
	const UtcTime a = make_ticks(TICKS_2001 + 15000000);
	const UtcTime b = make_ticks(TICKS_2001);
	// The argument is subtracted from the object: 15,000,000 ticks are 1.5 s, and swapping the two
	// flips the sign.
	EXPECT_EQ(a.compute_diff_ticks(b), 15000000);
	EXPECT_DOUBLE_EQ(a.compute_diff_s(b), 1.5);
	EXPECT_DOUBLE_EQ(b.compute_diff_s(a), -1.5);
	EXPECT_TRUE(b < a);
	EXPECT_FALSE(a < b);
	EXPECT_TRUE(a != b);
	EXPECT_TRUE(make_ticks(5) == make_ticks(5));
}

struct Instant
{
	Date date;
	long long ticks;
};

TEST(UtcTime, known_instants_in_utc)
{
	// Months and days count from zero, while hours, minutes and seconds are plain clock values.
	// Date(2000, 1, 28, ...) is therefore 29 February 2000, and Date(2026, 11, 16, ...) is 17
	// December 2026, whose half second adds 5,000,000 ticks.
	const Instant cases [] = {
		{ Date(1601, 0, 0, 0, 0, 0.0), 0 },
		{ Date(1970, 0, 0, 0, 0, 0.0), TICKS_1970 },
		{ Date(2001, 0, 0, 0, 0, 0.0), TICKS_2001 },
		{ Date(2000, 1, 28, 12, 0, 0.0), 125962992000000000LL },
		{ Date(2038, 0, 18, 3, 14, 7.0), TICKS_1970 + 2147483647LL * 10000000 },
		{ Date(2026, 11, 16, 8, 30, 15.5), TICKS_1970 + 1797496215LL * 10000000 + 5000000 },
	};
	for (auto const& c : cases)
	{
		char buf [Date::PRINT_LEN + 1];
		c.date.print(buf);
		SCOPED_TRACE(buf);

		UtcTime t;
		EXPECT_EQ(t.conv_from_date(c.date, UTC), 0);
		EXPECT_EQ(t.get(), c.ticks);
		EXPECT_EQ(UtcTime(c.date, UTC).get(), c.ticks);

		// The reverse direction starts from the expected ticks, not from t, so a fault in one
		// direction cannot hide a fault in the other.
		const Date back(make_ticks(c.ticks), UTC);
		EXPECT_EQ(back.get_year(), c.date.get_year());
		EXPECT_EQ(back.get_month(), c.date.get_month());
		EXPECT_EQ(back.get_day(), c.date.get_day());
		EXPECT_EQ(back.get_hour(), c.date.get_hour());
		EXPECT_EQ(back.get_minute(), c.date.get_minute());
		EXPECT_NEAR(back.get_second(), c.date.get_second(), 1e-6);
	}
}

TEST(UtcTime, round_trip_through_a_date_keeps_the_second)
{
	for (long long ticks : { 0LL, 123456789012345678LL, TICKS_2001 + 987654321LL, 150000000000000000LL })
	{
		SCOPED_TRACE(ticks);
		Date d;
		make_ticks(ticks).conv_to_date(d, UTC);
		UtcTime back;
		ASSERT_EQ(back.conv_from_date(d, UTC), 0);
		// Tick counts of this size exceed the 53 bits a double holds exactly, but the casts lose
		// at most 16 ticks here, far below the tolerance of one second.
		EXPECT_NEAR(static_cast<double>(back.get()), static_cast<double>(ticks), 10000000.0);
	}
}

TEST(UtcTime, invalid_dates_are_refused)
{
	// Each entry breaks a single field. With zero-based fields, (1, 28) is 29 February in the
	// non-leap year 2001, and (3, 30) is 31 April.
	const Date cases [] = {
		Date(2001, 12, 0, 0, 0, 0.0),
		Date(2001, -1, 0, 0, 0, 0.0),
		Date(2001, 1, 28, 0, 0, 0.0),
		Date(2001, 3, 30, 0, 0, 0.0),
		Date(2001, 0, -1, 0, 0, 0.0),
		Date(2001, 0, 0, 24, 0, 0.0),
		Date(2001, 0, 0, -1, 0, 0.0),
		Date(2001, 0, 0, 0, 60, 0.0),
		Date(2001, 0, 0, 0, 0, 60.0),
		Date(2001, 0, 0, 0, 0, -0.5),
	};
	for (auto const& d : cases)
	{
		SCOPED_TRACE(::testing::Message() << d.get_year() << "-" << d.get_month() << "-" << d.get_day()
		             << " " << d.get_hour() << ":" << d.get_minute() << ":" << d.get_second());
		UtcTime t = make_ticks(42);
		EXPECT_EQ(t.conv_from_date(d, UTC), UtcTime::Err_INVALID_DATE);
		EXPECT_EQ(t.get(), 42);
	}
	// The same month and day pass in 2000, a leap year, so the refusal above depends on the year
	// and not on a fixed month length.
	EXPECT_EQ(make_ticks(42).conv_from_date(Date(2000, 1, 28, 0, 0, 0.0), UTC), 0);
}

TEST(UtcTime, construction_from_an_invalid_date_logs_and_throws)
{
	plx_test::LogCapture log;
	try
	{
		UtcTime t(Date(2001, 12, 0, 0, 0, 0.0), UTC);
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ(e.what(), "brn::sys::UtcTime::UtcTime(): Cannot construct from date.");
	}
	// One failure gives exactly one log line, and its text is shorter than that of the exception,
	// so the two are compared separately.
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_EQ(log.lines()[0].msg, "ctor(): Cannot construct from date.");
	EXPECT_EQ(log.lines()[0].level, 2);
}

// A fixed zone two hours east of UTC, without daylight saving.
class LocalZone : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char const* old_0 = std::getenv("TZ");
		_had_tz = (old_0 != nullptr);
		// The text is copied because the pointer from getenv may no longer be valid once setenv
		// has changed the variable.
		_old_tz = _had_tz ? old_0 : "";
		// POSIX zone strings give the offset to add to local time to reach UTC, so the minus sign
		// means two hours east.
		setenv("TZ", "XST-2", 1);
		// The C library keeps its own zone state, which follows the new TZ value once tzset has
		// run.
		tzset();
	}
	void TearDown() override
	{
		if (_had_tz)
		{
			setenv("TZ", _old_tz.c_str(), 1);
		}
		else
		{
			// A variable that was absent has to be removed: an empty TZ does not mean the same as
			// none.
			unsetenv("TZ");
		}
		tzset();
	}

	bool _had_tz = false;
	std::string _old_tz;
};

TEST_F(LocalZone, conversions_use_the_system_zone)
{
	UtcTime t;
	ASSERT_EQ(t.conv_from_date(Date(2001, 0, 0, 0, 0, 0.0), LOCAL), 0);
	// Local midnight at the start of 2001 is 22:00 UTC on the day before, hence two hours fewer
	// ticks.
	EXPECT_EQ(t.get(), TICKS_2001 - 2LL * 3600 * 10000000);

	const Date local(make_ticks(TICKS_2001), LOCAL);
	EXPECT_EQ(local.get_year(), 2001);
	EXPECT_EQ(local.get_hour(), 2);
	const Date utc(make_ticks(TICKS_2001), UTC);
	EXPECT_EQ(utc.get_hour(), 0);
}

TEST(UtcTime, platform_date_time_is_a_timespec)
{
	UtcTime t;
	MacTimeFnc::UTCDateTime_to_UtcTime(t, timespec { 1, 500000000 });
	EXPECT_EQ(t.get(), TICKS_1970 + 15000000);

	timespec ts {};
	MacTimeFnc::UtcTime_to_UTCDateTime(ts, make_ticks(TICKS_2001 + 2500000));
	// The start of 2001 in seconds since 1970; the extra 2,500,000 ticks are a quarter second, or
	// 250,000,000 ns.
	EXPECT_EQ(ts.tv_sec, 978307200);
	EXPECT_NEAR(static_cast<double>(ts.tv_nsec), 250000000.0, 1000.0);
}

TEST(UtcTime, illegal_platform_date_time_is_logged_and_gives_an_invalid_time)
{
	plx_test::LogCapture log;
	UtcTime t = make_ticks(5);
	// Nanoseconds must stay below one billion, so this is the first illegal value. The old value 5
	// is not kept: the time becomes invalid.
	MacTimeFnc::UTCDateTime_to_UtcTime(t, timespec { 0, 1000000000L });
	EXPECT_FALSE(t.is_valid());
	EXPECT_THAT(log.messages(), ElementsAre("UCConvertUTCDateTimeToCFAbsoluteTime: Illegal clock value"));
}

TEST(UtcTime, current_time_agrees_with_the_c_clock)
{
	const time_t before = time(nullptr);
	UtcTime now;
	UtcTime::get_current_time(now);
	const time_t after = time(nullptr);
	long c_time = 0;
	ASSERT_EQ(now.conv_to_c_time(c_time), 0);
	// time() reads the coarse clock, which may lag the precise one by a tick.
	EXPECT_GE(c_time, before);
	EXPECT_LE(c_time, after + 1);
}

}  // namespace
