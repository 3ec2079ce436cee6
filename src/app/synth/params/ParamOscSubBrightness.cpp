/*
 * Names the brightness amount and prints it as a percentage with two decimals.
 */
#include "synth/params/ParamOscSubBrightness.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamOscSubBrightness::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Osc Sub Brightness Amount", len);
}

void ParamOscSubBrightness::do_print_val(char* buf, long len, double val) const
{
	// 0.125 is shown as 12.50, with no plus sign.
	mppi::print_scaled(buf, len, val, "%3.2f", 100, 0);
}
