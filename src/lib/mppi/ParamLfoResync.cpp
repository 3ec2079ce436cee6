/*
 * Sets up and names the LFO restart phase, with its top end, from 0.99, reserved for Off in the
 * text.
 */
#include "mppi/ParamLfoResync.h"

#include "basic/str_fnc.h"
#include "mppi/mod_param_txt.h"

namespace mppi
{

void ParamLfoResync::init(double default_val, int automation_level, const char* name)
{
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

void ParamLfoResync::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamLfoResync::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamLfoResync::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " LFO Resync", len);
}

void ParamLfoResync::do_print_val(char* buf, long len, double val) const
{
	// Covers the whole Off range: 0.995 reads Off, while 0.5 prints as 50.00.
	if (val >= 0.99)
	{
		basic::strncpy_0(buf, "Off", len);
	}
	else
	{
		print_scaled(buf, len, val, "%.2f", 100, 5);
	}
}

double ParamLfoResync::do_scan_val(const char* txt, bool& ok) const
{
	// Tested before the number, since Off has no digits to scan; it returns the top value, which
	// prints as Off again.
	if (basic::search_str_ci("off", txt) >= 0)
	{
		ok = true;
		return 1.0;
	}
	return scan_scaled(txt, ok, 0.01, 0.0, 1.0);
}

}  // namespace mppi
