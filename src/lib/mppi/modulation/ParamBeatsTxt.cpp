/*
 * Prints and reads a time setting held in beats through a TimeUnit, which converts in both
 * directions. Until the four-argument init has supplied one, a default-built unit serves for
 * values, while get_unit gives an empty string.
 */
#include "mppi/modulation/ParamBeatsTxt.h"

#include "basic/str_fnc.h"
#include "mppi/params/TimeUnit.h"

#include <algorithm>

namespace mppi
{

namespace
{

TimeUnit const& use_unit(TimeUnit const* time_unit_ptr)
{
	static const TimeUnit default_unit;
	return (time_unit_ptr != nullptr) ? *time_unit_ptr : default_unit;
}

}  // namespace

void ParamBeatsTxt::init(double default_val, int automation_level, const char* name, TimeUnit& time_unit)
{
	_time_unit_ptr = &time_unit;
	ParamNamed::init(default_val, automation_level, name);
}

void ParamBeatsTxt::init(double /*default_val*/, int /*automation_level*/, const char* /*name*/)
{
}

void ParamBeatsTxt::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, (_time_unit_ptr != nullptr) ? _time_unit_ptr->get_unit_txt_0() : "", len);
}

void ParamBeatsTxt::do_print_val(char* buf, long len, double val) const
{
	TimeUnit const& tu = use_unit(_time_unit_ptr);
	char txt_0[64] = "";
	tu.print_time(txt_0, tu.convert_beats_to_time(val), 6);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamBeatsTxt::do_scan_val(const char* txt, bool& ok) const
{
	TimeUnit const& tu = use_unit(_time_unit_ptr);
	const double sec = tu.scan_time(txt, ok);
	if (! ok)
	{
		// A failed scan leaves before the clamp, so this 0.0 may lie outside the range; ok has to
		// be checked first.
		return 0.0;
	}
	// The bounds come from the derived setting: with ParamLfoPer, normalized 0 and 1 give 1/64 and
	// 256 beats.
	return std::clamp(tu.convert_time_to_beats(sec), denormalize_val(0.0f), denormalize_val(1.0f));
}

}  // namespace mppi
