/*
 * Holds a point in time as one signed tick count, which comparisons and differences use directly,
 * and declares conversions to and from C time and calendar dates.
 */
#pragma once

#include "brn/sys/TimeZoneType.h"

#include <cstdint>

namespace brn::util
{
class Date;
}

namespace brn::sys
{

// Absolute time: 100-ns ticks since 1601-01-01 00:00:00 UTC. Negative counts
// are invalid.
class UtcTime
{
public:
	static constexpr int Err_C_TIME_RANGE = -2981;
	static constexpr int Err_INVALID_DATE = -2982;
	// One tick is 100 ns, so C time 1 lies at C_TIME_OFFSET + 10000000 ticks.
	static constexpr int64_t _ticks_per_sec = 10000000;
	// Ticks from the origin to 1970-01-01, the start of C time.
	static constexpr int64_t C_TIME_OFFSET = 116444736000000000LL;

	UtcTime() = default;
	UtcTime(UtcTime const& other) = default;
	UtcTime& operator=(UtcTime const& other) = default;
	explicit UtcTime(long c_time);
	UtcTime(util::Date const& date, TimeZoneType tz);

	void set(long long ticks) { _ticks = ticks; }
	long long get() const { return _ticks; }
	// Zero is valid: it is the origin itself.
	bool is_valid() const { return _ticks >= 0; }

	void conv_from_c_time(long c_time);
	int conv_to_c_time(long& c_time) const;
	void conv_to_date(util::Date& date, TimeZoneType tz) const;
	int conv_from_date(util::Date const& date, TimeZoneType tz);

	static void get_current_time(UtcTime& t);

	// Positive when this time is the later one. Validity is not checked, so an invalid operand
	// enters as a plain number.
	int64_t compute_diff_ticks(UtcTime const& other) const { return _ticks - other._ticks; }
	double compute_diff_s(UtcTime const& other) const;

	// Invalid times, being negative, sort before all valid ones.
	bool operator<(UtcTime const& other) const { return _ticks < other._ticks; }
	bool operator==(UtcTime const& other) const { return _ticks == other._ticks; }
	bool operator!=(UtcTime const& other) const { return _ticks != other._ticks; }

private:
	// A default-constructed time is invalid until it is set.
	int64_t _ticks = -1;
};

}  // namespace brn::sys
