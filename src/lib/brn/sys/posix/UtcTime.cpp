/*
 * Converts a 64-bit tick count to and from C times and calendar dates. C times use integer
 * arithmetic around C_TIME_OFFSET, while dates and the current time pass through the platform's
 * absolute time in MacTimeFnc.
 */
#include "brn/sys/UtcTime.h"

#include "brn/sys/posix/MacTimeFnc.h"
#include "brn/util/Date.h"
#include "brn/zlog/LogMgr.h"

#include <stdexcept>

namespace brn::sys
{

namespace
{

constexpr long long MAX_C_TIME = 4294967295LL;

}  // namespace

UtcTime::UtcTime(long c_time)
{
	conv_from_c_time(c_time);
}

UtcTime::UtcTime(util::Date const& date, TimeZoneType tz)
{
	if (conv_from_date(date, tz) != 0)
	{
		zlog::LogMgr::use_instance().write(
			zlog::Debugger::Level_ERROR, "ctor(): Cannot construct from date.",
			__FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__
		);
		throw std::runtime_error("brn::sys::UtcTime::UtcTime(): Cannot construct from date.");
	}
}

void UtcTime::conv_from_c_time(long c_time)
{
	// Times whose tick count would not fit 64 bits are invalid.
	constexpr int64_t max_sec = (INT64_MAX - C_TIME_OFFSET) / _ticks_per_sec;
	constexpr int64_t min_sec = (INT64_MIN + C_TIME_OFFSET) / _ticks_per_sec;
	if (c_time > max_sec || c_time < min_sec)
	{
		_ticks = -1;
		return;
	}
	// Widened before multiplying, so the product is 64-bit even where long has 32 bits.
	_ticks = static_cast<int64_t>(c_time) * _ticks_per_sec + C_TIME_OFFSET;
}

// Writes c_time only on success and drops fractions of a second. The range is narrower than that
// of conv_from_c_time: a c_time of -1 is accepted there, but its ticks lie below C_TIME_OFFSET and
// are refused here.
int UtcTime::conv_to_c_time(long& c_time) const
{
	if (_ticks < C_TIME_OFFSET)
	{
		return Err_C_TIME_RANGE;
	}
	const int64_t c = (_ticks - C_TIME_OFFSET) / _ticks_per_sec;
	if (c > MAX_C_TIME)
	{
		return Err_C_TIME_RANGE;
	}
	c_time = static_cast<long>(c);
	return 0;
}

void UtcTime::conv_to_date(util::Date& date, TimeZoneType tz) const
{
	double at = 0;
	MacTimeFnc::UtcTime_to_CFAbsoluteTime(at, *this);
	const MacTimeFnc::GregorianDate gd =
		MacTimeFnc::conv_absolute_time_to_gregorian_date(at, tz != TimeZoneType_LOCAL);
	// util::Date counts months and days from 0, the platform from 1: 1 January is month 0, day 0.
	date.set(gd.year, gd.month - 1, gd.day - 1, gd.hour, gd.minute, gd.second);
}

// An invalid date leaves this object unchanged. Any zone type but TimeZoneType_LOCAL is taken as
// UTC.
int UtcTime::conv_from_date(util::Date const& date, TimeZoneType tz)
{
	const MacTimeFnc::GregorianDate gd {
		date.get_year(), date.get_month() + 1, date.get_day() + 1,
		date.get_hour(), date.get_minute(), date.get_second()
	};
	if (! MacTimeFnc::is_gregorian_date_valid(gd))
	{
		return Err_INVALID_DATE;
	}
	const double at = MacTimeFnc::conv_gregorian_date_to_absolute_time(gd, tz != TimeZoneType_LOCAL);
	MacTimeFnc::CFAbsoluteTime_to_UtcTime(*this, at);
	return 0;
}

void UtcTime::get_current_time(UtcTime& t)
{
	MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, MacTimeFnc::get_current_absolute_time());
}

double UtcTime::compute_diff_s(UtcTime const& other) const
{
	// Dividing as double keeps the fraction: 5000000 ticks give 0.5 s.
	return static_cast<double>(compute_diff_ticks(other)) / 10000000.0;
}

}  // namespace brn::sys
