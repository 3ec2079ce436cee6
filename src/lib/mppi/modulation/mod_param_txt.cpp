/*
 * Scales, formats and then cuts a value to print it, or reads, scales and then clamps a number.
 */
#include "mppi/modulation/mod_param_txt.h"

#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cstdio>

namespace mppi
{

void print_scaled(char* buf, long len, double val, const char* fmt, double scale, int cut)
{
	char txt_0[512];
	std::snprintf(txt_0, sizeof(txt_0), fmt, val * scale);
	if (cut > 0 && cut < int(sizeof(txt_0)))
	{
		// A cut past the end of the text changes nothing.
		txt_0[cut] = '\0';
	}
	basic::strncpy_0(buf, txt_0, len);
}

double scan_scaled(const char* txt, bool& ok, double scale, double lo, double hi)
{
	double val = 0.0;
	if (! scan_number(txt, val))
	{
		return 0.0;
	}
	ok = true;
	// lo and hi apply after scaling: "150" with scale 0.01 gives 1.5, clamped to a hi of 1.
	return std::clamp(val * scale, lo, hi);
}

}  // namespace mppi
