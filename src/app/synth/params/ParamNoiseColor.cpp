/*
 * Prints the colour as a signed percentage followed by the nearest of five names.
 */
#include "synth/params/ParamNoiseColor.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"

#include <cstdio>

const char* const ParamNoiseColor::NAME_0_ARR[5] = { "Red", "Pink", "White", "Blue-sky", "Violet" };

void ParamNoiseColor::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Noise Color", len);
}

void ParamNoiseColor::do_print_val(char* buf, long len, double val) const
{
	// Maps -1..1 to 0..4: 0.3 gives 2.6, rounded to 3, hence "+30.00 Blue-sky".
	const int index = basic::round_int(2 * (val + 1));
	// A value too far out of range would index past the names.
	if (index < 0 || index > 4)
	{
		basic::strncpy_0(buf, "### ERROR ###", len);
		return;
	}
	char txt_0[512];
	std::snprintf(txt_0, sizeof(txt_0), "%+3.2f %s", val * 100, NAME_0_ARR[index]);
	basic::strncpy_0(buf, txt_0, len);
}
