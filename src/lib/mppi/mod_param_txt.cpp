/*
 * Prints and reads parameter values as text, either as scaled numbers or as beats converted
 * through a TimeUnit. Values that were read are clamped; unreadable text gives 0.0.
 */
#include "mppi/mod_param_txt.h"

#include "basic/str_fnc.h"
#include "mppi/TimeUnit.h"
#include "mppi/scan_number.h"

#include <algorithm>
#include <cstdio>

namespace mppi
{

namespace
{

// A null pointer selects a default unit, built on first use and shared afterwards.
TimeUnit const& use_unit(TimeUnit const* time_unit_ptr)
{
	static const TimeUnit default_unit;
	return (time_unit_ptr != nullptr) ? *time_unit_ptr : default_unit;
}

}  // namespace

void print_scaled(char* buf, long len, double val, const char* fmt, double scale, int cut)
{
	char txt_0[512];
	// fmt must take exactly one double.
	std::snprintf(txt_0, sizeof(txt_0), fmt, val * scale);
	// Keeps at most cut characters: 4 turns "12.345" into "12.3". Zero or less keeps them all.
	if (cut > 0 && cut < int(sizeof(txt_0)))
	{
		txt_0[cut] = '\0';
	}
	basic::strncpy_0(buf, txt_0, len);
}

double scan_scaled(const char* txt, bool& ok, double scale, double lo, double hi)
{
	double val = 0.0;
	if (! scan_number(txt, val))
	{
		return 0.0;
	}
	ok = true;
	// The scale multiplies here too, so reading percent takes 0.01: "50" gives 0.5.
	return std::clamp(val * scale, lo, hi);
}

void print_beats(char* buf, long len, double beats, TimeUnit const* time_unit_ptr)
{
	TimeUnit const& tu = use_unit(time_unit_ptr);
	char txt_0[64] = "";
	tu.print_time(txt_0, tu.convert_beats_to_time(beats), 6);
	basic::strncpy_0(buf, txt_0, len);
}

double scan_beats(const char* txt, bool& ok, TimeUnit const* time_unit_ptr, double lo, double hi)
{
	TimeUnit const& tu = use_unit(time_unit_ptr);
	const double sec = tu.scan_time(txt, ok);
	if (! ok)
	{
		return 0.0;
	}
	return std::clamp(tu.convert_time_to_beats(sec), lo, hi);
}

void print_time_unit(char* buf, long len, TimeUnit const* time_unit_ptr)
{
	// Without a unit the text is empty; the default unit is not used here.
	basic::strncpy_0(buf, (time_unit_ptr != nullptr) ? time_unit_ptr->get_unit_txt_0() : "", len);
}

}  // namespace mppi
