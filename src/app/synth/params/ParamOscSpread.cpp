/*
 * Names the spread and prints it as a percentage with two decimals.
 */
#include "synth/params/ParamOscSpread.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamOscSpread::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Osc Spread", len);
}

void ParamOscSpread::do_print_val(char* buf, long len, double val) const
{
	// 0.5 is shown as 50.00.
	mppi::print_scaled(buf, len, val, "%3.2f", 100, 0);
}
