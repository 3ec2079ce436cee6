/*
 * Sets up, names and converts a signed envelope amount: normalized 0..1 becomes plain -1..1, shown
 * and typed as a percentage.
 */
#include "mppi/ParamAdsrAmt.h"

#include "basic/str_fnc.h"
#include "mppi/mod_param_txt.h"

namespace mppi
{

void ParamAdsrAmt::init(double default_val, int automation_level, const char* name)
{
	ParamNamed::init(default_val, automation_level, name);
	MidiModParam::init(default_val, automation_level);
}

void ParamAdsrAmt::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

double ParamAdsrAmt::denormalize_val(float norm) const
{
	// 0 gives -1, 0.5 gives 0 and 0.75 gives 0.5, printed as +50.00.
	return 2.0 * norm - 1;
}

void ParamAdsrAmt::do_get_name_prefix(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamAdsrAmt::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " ADSR Amt", len);
}

void ParamAdsrAmt::do_print_val(char* buf, long len, double val) const
{
	print_scaled(buf, len, val, "%+3.2f", 100, 0);
}

double ParamAdsrAmt::do_scan_val(const char* txt, bool& ok) const
{
	// Unlike the other percentages, a failed read clears ok itself.
	ok = false;
	// Typed 50 becomes 0.5, and results are held to -1..1; text that fails to read yields 0, the
	// centre.
	const double val = scan_scaled(txt, ok, 0.01, -1.0, 1.0);
	return ok ? val : 0.0;
}

}  // namespace mppi
