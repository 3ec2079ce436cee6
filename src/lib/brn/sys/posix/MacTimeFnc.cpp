/*
 * Converts between UtcTime ticks counted from 1601, calendar dates, timespec values and absolute
 * time, a double counting seconds from 2001-01-01. Absolute time is the hub: a conversion between
 * UtcTime and timespec goes through it in two steps. A time that cannot be expressed becomes -1 in
 * a UtcTime, while the timespec helpers return an error code and leave their output untouched.
 */
#include "brn/sys/posix/MacTimeFnc.h"

#include "brn/sys/UtcTime.h"
#include "brn/util/Date.h"
#include "brn/zlog/LogMsg.h"

#include <cmath>
#include <cstdint>

namespace brn::sys
{

namespace
{

// Seconds of the absolute-time origin (2001-01-01) in C time.
constexpr double ABS_TIME_ORIGIN_C_TIME = 978307200.0;

}  // namespace

void MacTimeFnc::UtcTime_to_CFAbsoluteTime(double& at, UtcTime const& t)
{
	// Ticks become seconds since 1601, then the offset moves the origin to 2001: tick 0 gives
	// -12622780800.
	at =   static_cast<double>(t.get()) * (1.0 / static_cast<double>(UtcTime::_ticks_per_sec))
	     - MacTimeFnc_get_cf_absolute_time_offset();
}

void MacTimeFnc::CFAbsoluteTime_to_UtcTime(UtcTime& t, double const& at)
{
	const double ticks =
		(at + MacTimeFnc_get_cf_absolute_time_offset()) * static_cast<double>(UtcTime::_ticks_per_sec);
	// Beyond the 64-bit range (or NaN) the cast is undefined: such times are invalid.
	if (! (ticks > -9.2e18 && ticks < 9.2e18))
	{
		t.set(-1);
		return;
	}
	// The cast drops any fraction of a tick, toward zero.
	t.set(static_cast<long long>(ticks));
}

void MacTimeFnc::UTCDateTime_to_UtcTime(UtcTime& t, timespec const& dt)
{
	double at = 0;
	const int ret = conv_timespec_to_absolute_time(at, dt);
	if (ret == 0)
	{
		CFAbsoluteTime_to_UtcTime(t, at);
		return;
	}

	t.set(-1);
	switch (ret)
	{
	case Err_OVERFLOW:
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "UCConvertUTCDateTimeToCFAbsoluteTime: Overflow error");
		break;
	case Err_UNDERFLOW:
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "UCConvertUTCDateTimeToCFAbsoluteTime: Underflow error");
		break;
	case Err_ILLEGAL_CLOCK:
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "UCConvertUTCDateTimeToCFAbsoluteTime: Illegal clock value");
		break;
	default:
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "UCConvertUTCDateTimeToCFAbsoluteTime: Unknown error %1%", ret);
		break;
	}
}

void MacTimeFnc::UtcTime_to_UTCDateTime(timespec& dt, UtcTime const& t)
{
	double at = 0;
	UtcTime_to_CFAbsoluteTime(at, t);
	// On failure dt keeps what the caller had in it; the log message is the only sign.
	const int ret = conv_absolute_time_to_timespec(dt, at);
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "UtcTime_to_UTCDateTime(): Cannot convert time, error %1%", ret);
	}
}

MacTimeFnc::GregorianDate const& MacTimeFnc::MacTimeFnc_get_origin_gregorian_date()
{
	static const GregorianDate origin { 1601, 1, 1, 0, 0, 0.0 };
	return origin;
}

double MacTimeFnc::MacTimeFnc_get_cf_absolute_time_offset()
{
	// The origin of 1601 lies before 2001, so its absolute time is negative and the minus sign
	// makes the offset positive: 146097 days of 86400 s, or 12622780800. The UTC flag keeps the
	// local time zone out of it, and the static computes it once.
	static const double offset =
		-conv_gregorian_date_to_absolute_time(MacTimeFnc_get_origin_gregorian_date(), true);
	return offset;
}

double MacTimeFnc::get_current_absolute_time()
{
	timespec ts {};
	clock_gettime(CLOCK_REALTIME, &ts);
	return   (static_cast<double>(ts.tv_sec) - ABS_TIME_ORIGIN_C_TIME)
	       + static_cast<double>(ts.tv_nsec) * 1e-9;
}

bool MacTimeFnc::is_gregorian_date_valid(GregorianDate const& gd)
{
	// The month range is tested first because get_days_per_month() takes a zero-based month; the
	// short circuit ensures that it gets 0 to 11 only.
	return (   gd.month >= 1 && gd.month <= 12
	        && gd.day >= 1 && gd.day <= util::Date::get_days_per_month(gd.year, gd.month - 1)
	        && gd.hour >= 0 && gd.hour <= 23
	        && gd.minute >= 0 && gd.minute <= 59
	        && gd.second >= 0 && gd.second < 60);
}

double MacTimeFnc::conv_gregorian_date_to_absolute_time(GregorianDate const& gd, bool utc_flag)
{
	// A tm holds whole seconds only, so the fraction is set aside and added back at the end: 12.25
	// splits into 12 and 0.25.
	const double sec_whole = std::floor(gd.second);
	tm t {};
	t.tm_year = gd.year - 1900;
	t.tm_mon = gd.month - 1;
	t.tm_mday = gd.day;
	t.tm_hour = gd.hour;
	t.tm_min = gd.minute;
	t.tm_sec = static_cast<int>(sec_whole);
	// A negative value lets mktime find out by itself whether daylight saving applies on that
	// date.
	t.tm_isdst = -1;
	const time_t c_time = utc_flag ? timegm(&t) : mktime(&t);
	return static_cast<double>(c_time) - ABS_TIME_ORIGIN_C_TIME + (gd.second - sec_whole);
}

MacTimeFnc::GregorianDate MacTimeFnc::conv_absolute_time_to_gregorian_date(double at, bool utc_flag)
{
	const double c_time_dbl = at + ABS_TIME_ORIGIN_C_TIME;
	// Rounding down, not toward zero, keeps the fraction positive before 1970: -0.25 splits into
	// -1 and 0.75.
	const double whole = std::floor(c_time_dbl);
	// This date is the answer when the time is NaN, out of range or refused by the C library.
	GregorianDate gd { 2001, 1, 1, 0, 0, 0.0 };
	if (! (whole > -1e17 && whole < 1e17))
	{
		return gd;
	}
	const time_t c_time = static_cast<time_t>(whole);
	tm t {};
	const tm* ok_ptr = utc_flag ? gmtime_r(&c_time, &t) : localtime_r(&c_time, &t);
	if (ok_ptr != nullptr)
	{
		gd.year = t.tm_year + 1900;
		gd.month = t.tm_mon + 1;
		gd.day = t.tm_mday;
		gd.hour = t.tm_hour;
		gd.minute = t.tm_min;
		gd.second = t.tm_sec + (c_time_dbl - whole);
	}
	return gd;
}

int MacTimeFnc::conv_timespec_to_absolute_time(double& at, timespec const& dt)
{
	if (dt.tv_nsec < 0 || dt.tv_nsec >= 1000000000L)
	{
		return Err_ILLEGAL_CLOCK;
	}
	// 978307200 s and 500000000 ns give 0.5, half a second after the 2001 origin.
	at =   (static_cast<double>(dt.tv_sec) - ABS_TIME_ORIGIN_C_TIME)
	     + static_cast<double>(dt.tv_nsec) * 1e-9;
	return 0;
}

int MacTimeFnc::conv_absolute_time_to_timespec(timespec& dt, double at)
{
	const double c_time_dbl = at + ABS_TIME_ORIGIN_C_TIME;
	// Written as a negation so that NaN, which fails every comparison, is caught here too and
	// returns Err_UNDERFLOW.
	if (! (c_time_dbl > -9.2e18))
	{
		return Err_UNDERFLOW;
	}
	if (! (c_time_dbl < 9.2e18))
	{
		return Err_OVERFLOW;
	}
	const double whole = std::floor(c_time_dbl);
	long nsec = std::lround((c_time_dbl - whole) * 1e9);
	time_t sec = static_cast<time_t>(whole);
	// Rounding can reach a full second: a fraction of 0.9999999996 gives 1000000000 ns, which
	// tv_nsec may not hold, so it is carried into the seconds.
	if (nsec >= 1000000000L)
	{
		++sec;
		nsec -= 1000000000L;
	}
	dt.tv_sec = sec;
	dt.tv_nsec = nsec;
	return 0;
}

}  // namespace brn::sys
