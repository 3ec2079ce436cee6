/*
 * Names the auto-gain and prints it as a percentage with one decimal.
 */
#include "synth/params/ParamOscAutoGain.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamOscAutoGain::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Auto-Gain", len);
}

void ParamOscAutoGain::do_print_val(char* buf, long len, double val) const
{
	// 0.5 is shown as 50.0.
	mppi::print_scaled(buf, len, val, "%3.1f", 100, 0);
}
