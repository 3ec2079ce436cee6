/*
 * Turns the sustain level into percent text and back.
 */
#include "mppi/modulation/ParamAdsrSusLvl.h"

#include "mppi/modulation/mod_param_txt.h"

namespace mppi
{

void ParamAdsrSusLvl::do_print_val(char* buf, long len, double val) const
{
	print_scaled(buf, len, val, "%.1f", 100, 5);
}

double ParamAdsrSusLvl::do_scan_val(const char* txt, bool& ok) const
{
	// A typed 50 becomes 0.5, and 250 ends at 1.0.
	return scan_scaled(txt, ok, 0.01, -1.0, 1.0);
}

}  // namespace mppi
