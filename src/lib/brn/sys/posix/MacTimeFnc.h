#pragma once

#include <ctime>

namespace brn::sys
{

class UtcTime;

// The platform's time forms and their links to UtcTime. The absolute time is
// double seconds since 2001-01-01 00:00:00 UTC; the file-system date-time is a
// timespec (seconds and nanoseconds since 1970-01-01 00:00:00 UTC).
class MacTimeFnc
{
public:
	// A broken-down date of the platform: month and day count from 1.
	struct GregorianDate
	{
		int year;
		int month;
		int day;
		int hour;
		int minute;
		double second;
	};

	// Absolute time of 1970-01-01 00:00:00 UTC.
	static constexpr double UNIX_EPOCH_ABS = -978307200.0;

	static constexpr int Err_OVERFLOW = -8851;
	static constexpr int Err_UNDERFLOW = -8850;
	static constexpr int Err_ILLEGAL_CLOCK = -8852;

	static void UtcTime_to_CFAbsoluteTime(double& at, UtcTime const& t);
	static void CFAbsoluteTime_to_UtcTime(UtcTime& t, double const& at);
	static void UTCDateTime_to_UtcTime(UtcTime& t, timespec const& dt);
	static void UtcTime_to_UTCDateTime(timespec& dt, UtcTime const& t);

	static GregorianDate const& MacTimeFnc_get_origin_gregorian_date();
	static double MacTimeFnc_get_cf_absolute_time_offset();

	// Calendar services of the platform, in the local zone or UTC.
	static double get_current_absolute_time();
	static bool is_gregorian_date_valid(GregorianDate const& gd);
	static double conv_gregorian_date_to_absolute_time(GregorianDate const& gd, bool utc_flag);
	static GregorianDate conv_absolute_time_to_gregorian_date(double at, bool utc_flag);

	// Platform conversions with an error code, as the logging wrappers see them.
	static int conv_timespec_to_absolute_time(double& at, timespec const& dt);
	static int conv_absolute_time_to_timespec(timespec& dt, double at);

	MacTimeFnc() = delete;
};

}  // namespace brn::sys
