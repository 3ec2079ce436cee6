/*
 * Gives the ratio its name, unit and text form, leaving the text work to shared helpers.
 */
#include "jx_lib/ParamCutoffLinkVal.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

namespace jx_lib
{

void ParamCutoffLinkVal::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Frq Lnk Rat", len);
}

void ParamCutoffLinkVal::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamCutoffLinkVal::do_print_val(char* buf, long len, double val) const
{
	mppi::print_scaled(buf, len, val, "%3.2f", 100, 5);
}

double ParamCutoffLinkVal::do_scan_val(const char* txt, bool& ok) const
{
	// The 0.01 undoes the factor 100 in do_print_val, and the limits match conv_n_to_d's range.
	return mppi::scan_scaled(txt, ok, 0.01, -1, 1);
}

}  // namespace jx_lib
