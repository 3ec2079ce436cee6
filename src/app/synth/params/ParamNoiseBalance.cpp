/*
 * Names the balance and prints it as a signed percentage.
 */
#include "synth/params/ParamNoiseBalance.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamNoiseBalance::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Noise Balance", len);
}

void ParamNoiseBalance::do_print_val(char* buf, long len, double val) const
{
	// 0.25 is shown as +25.00; get_unit supplies the percent sign.
	mppi::print_scaled(buf, len, val, "%+3.2f", 100, 0);
}
