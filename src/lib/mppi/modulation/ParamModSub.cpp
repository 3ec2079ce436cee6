/*
 * Initialises modulator settings, gives their unit, and converts percentages by scaling the stored
 * fraction by 100 to print and by 0.01 to read.
 */
#include "mppi/modulation/ParamModSub.h"

#include "basic/str_fnc.h"
#include "mppi/modulation/mod_param_txt.h"

namespace mppi
{

void ParamModSub::init(double default_val, int automation_level, const char* name)
{
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

void ParamModSub::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, _unit_0, len);
}

void ParamModPct::do_print_val(char* buf, long len, double val) const
{
	// 0.5 prints as "50.00", while 1 gives "100.00", cut to "100.0".
	print_scaled(buf, len, val, "%.2f", 100, 5);
}

double ParamModPct::do_scan_val(const char* txt, bool& ok) const
{
	return scan_scaled(txt, ok, 0.01, 0.0, 1.0);
}

void ParamModSignedPct::do_print_val(char* buf, long len, double val) const
{
	print_scaled(buf, len, val, "%+3.2f", 100, 0);
}

double ParamModSignedPct::do_scan_val(const char* txt, bool& ok) const
{
	// Cleared first because scan_scaled leaves ok untouched when no number is read.
	ok = false;
	const double val = scan_scaled(txt, ok, 0.01, -1.0, 1.0);
	return ok ? val : 0.0;
}

}  // namespace mppi
