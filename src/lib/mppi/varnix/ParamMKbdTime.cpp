/*
 * Maps a normalized value to beats on an exponential curve, which gives short times most of the
 * travel, and prints and scans the beats as times through a time unit. The static conversions need
 * no time unit; the texts do, and use_time_unit supplies a default one until init has stored
 * another.
 */
#include "mppi/varnix/ParamMKbdTime.h"

#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

namespace
{

// 65536 - 1, so that the curve ends exactly at MAX_BEATS: (65536 - 1) / 65535 = 1.
constexpr double SCALE = 65535.0;
// The natural logarithm of 65536: exp(norm x LN_65536) is 65536 to the power of norm.
constexpr double LN_65536 = 11.090354888959125;
constexpr int PRINT_LEN = 6;

}  // namespace

template <TimeUnit::BasicUnitType BT>
void ParamMKbdTime<BT>::init(double default_val, int automation_level, TimeUnit& time_unit)
{
	// Only the address is kept, so the time unit must live as long as this parameter produces or
	// reads texts.
	_time_unit_ptr = &time_unit;
	init_base(default_val, automation_level);
}

template <TimeUnit::BasicUnitType BT>
void ParamMKbdTime<BT>::init(double default_val, int automation_level)
{
	init_base(default_val, automation_level);
}

template <TimeUnit::BasicUnitType BT>
void ParamMKbdTime<BT>::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Varnix morph time", len);
}

template <TimeUnit::BasicUnitType BT>
void ParamMKbdTime<BT>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, use_time_unit().get_unit_txt_0(), len);
}

template <TimeUnit::BasicUnitType BT>
double ParamMKbdTime<BT>::conv_n_to_d(float norm)
{
	// Half way, 65536 to the power of 0.5 is 256, which gives 256 x 255 / 65535, just under 1
	// beat.
	return MAX_BEATS * (std::exp(double(norm) * LN_65536) - 1.0) / SCALE;
}

// Times below 0 would take the logarithm of a negative number.
template <TimeUnit::BasicUnitType BT>
float ParamMKbdTime<BT>::conv_d_to_n(double val)
{
	const double beats = std::clamp(val, 0.0, MAX_BEATS);
	return float(std::log(beats / MAX_BEATS * SCALE + 1.0) / LN_65536);
}

template <TimeUnit::BasicUnitType BT>
void ParamMKbdTime<BT>::do_print_val(char* buf, long len, double val) const
{
	TimeUnit const& time_unit = use_time_unit();
	char txt_0[PRINT_LEN + 1];
	time_unit.print_time(txt_0, time_unit.convert_beats_to_time(val), PRINT_LEN);
	basic::strncpy_0(buf, txt_0, len);
}

template <TimeUnit::BasicUnitType BT>
double ParamMKbdTime<BT>::do_scan_val(const char* txt, bool& ok) const
{
	TimeUnit const& time_unit = use_time_unit();
	bool scan_ok = false;
	const double sec = time_unit.scan_time(txt, scan_ok);
	// Not a number would pass the clamp below unchanged, so it counts as unreadable.
	if (!scan_ok || std::isnan(sec))
	{
		return 0.0;
	}
	ok = true;
	return std::clamp(time_unit.convert_time_to_beats(sec), 0.0, MAX_BEATS);
}

template <TimeUnit::BasicUnitType BT>
TimeUnit const& ParamMKbdTime<BT>::use_time_unit() const
{
	static const TimeUnit default_unit;
	return (_time_unit_ptr != nullptr) ? *_time_unit_ptr : default_unit;
}

// The member definitions are in this file, so another unit type needs its own instantiation here
// to link.
template class ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
