/*
 * Sets up and names the LFO depth and turns its plain 0..1 value into percent text and back.
 */
#include "mppi/ParamLfoDepth.h"

#include "basic/str_fnc.h"
#include "mppi/mod_param_txt.h"

namespace mppi
{

void ParamLfoDepth::init(double default_val, int automation_level, const char* name)
{
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

void ParamLfoDepth::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamLfoDepth::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamLfoDepth::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " LFO Amt", len);
}

void ParamLfoDepth::do_print_val(char* buf, long len, double val) const
{
	// 0.5 prints as 50.00; full depth, 100.00, is cut to 100.0.
	print_scaled(buf, len, val, "%.2f", 100, 5);
}

double ParamLfoDepth::do_scan_val(const char* txt, bool& ok) const
{
	// The lower bound is 0, so a typed negative depth becomes 0.
	return scan_scaled(txt, ok, 0.01, 0.0, 1.0);
}

}  // namespace mppi
