/*
 * Adds an Off state at the top of a percent setting; other values and texts go to ParamModPct.
 */
#include "mppi/modulation/ParamLfoResync.h"

#include "basic/str_fnc.h"

namespace mppi
{

void ParamLfoResync::do_print_val(char* buf, long len, double val) const
{
	if (val >= 0.99)
	{
		basic::strncpy_0(buf, "Off", len);
	}
	else
	{
		ParamModPct::do_print_val(buf, len, val);
	}
}

double ParamLfoResync::do_scan_val(const char* txt, bool& ok) const
{
	// Tried before the number, so "50 off" is Off as well.
	if (basic::search_str_ci("off", txt) >= 0)
	{
		ok = true;
		return 1.0;
	}
	return ParamModPct::do_scan_val(txt, ok);
}

}  // namespace mppi
