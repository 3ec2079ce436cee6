/*
 * Converts between a normalized value and a whole voice count, and prints and scans that count.
 */
#include "synth/params/ParamPolyphony.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double ParamPolyphony::conv_n_to_d(float norm)
{
	// Adding 0.5 before floor rounds to the nearest step: 0.5 gives floor(16.0) + 1 = 17.
	return std::floor(float(MAX_VOICES - 1) * norm + 0.5) + 1;
}

float ParamPolyphony::conv_d_to_n(double val)
{
	// The factor is 1 / 31, so it must follow any change of MAX_VOICES.
	return float((val - 1) * 0.03225806451612903);
}

void ParamPolyphony::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Polyphony", len);
}

void ParamPolyphony::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamPolyphony::do_print_val(char* buf, long len, double val) const
{
	char txt_0[64];
	std::snprintf(txt_0, sizeof(txt_0), "%d", basic::round_int(val));
	basic::strncpy_0(buf, txt_0, std::min(len, 16L));
}

// A whole number: digits after a point are not read.
double ParamPolyphony::do_scan_val(const char* txt, bool& ok) const
{
	char* end_0 = nullptr;
	const long nbr = std::strtol(txt, &end_0, 10);
	if (end_0 == txt)
	{
		// No digits were read: ok stays as the caller set it.
		return 0.0;
	}
	ok = true;
	return std::clamp(nbr, 1L, long(MAX_VOICES));
}
