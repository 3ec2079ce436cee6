/*
 * Names the limiter amount and prints it as a percentage, or as a word near zero.
 */
#include "synth/params/ParamLimiterAmount.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamLimiterAmount::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Limiter Amount", len);
}

void ParamLimiterAmount::do_print_val(char* buf, long len, double val) const
{
	// Amounts below 1 % read as off; the negated test also catches NaN.
	if (! (val * 100 >= 1))
	{
		basic::strncpy_0(buf, "Off", len);
		return;
	}
	mppi::print_scaled(buf, len, val, "%3.2f", 100, 0);
}
