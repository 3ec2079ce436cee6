/*
 * Names the pitch link and prints it as a signed percentage.
 */
#include "synth/params/ParamOscLinkP2Pr.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

void ParamOscLinkP2Pr::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Link Pitch", len);
}

void ParamOscLinkP2Pr::do_print_val(char* buf, long len, double val) const
{
	// -0.5 is shown as -50.00.
	mppi::print_scaled(buf, len, val, "%+3.2f", 100, 0);
}
