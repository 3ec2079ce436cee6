/*
 * Shares the percent text among band settings that differ only in name suffix and print length;
 * both come from the constructor.
 */
#include "jx_lib/ParamVoicePercentBase.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

namespace jx_lib
{

void ParamVoicePercentBase::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamVoicePercentBase::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _suffix_0, len);
}

void ParamVoicePercentBase::do_print_val(char* buf, long len, double val) const
{
	// With a cut of 5, "100.0" still fits whole.
	mppi::print_scaled(buf, len, val, "%.1f", 100, _cut);
}

double ParamVoicePercentBase::do_scan_val(const char* txt, bool& ok) const
{
	// The factor undoes the printer's 100: "33.3" gives 0.333.
	return mppi::scan_scaled(txt, ok, 0.01, 0, 1);
}

}  // namespace jx_lib
