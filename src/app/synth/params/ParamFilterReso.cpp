/*
 * Maps the resonance exponentially, so that equal steps of the normalized value are equal steps in
 * decibels, and passes the plain linear factor to the decibel text helpers.
 */
#include "synth/params/ParamFilterReso.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>

namespace
{

// 8 ln 2 and its inverse.
constexpr double ln_range = 5.545177444479562;
constexpr double inv_ln_range = 0.18033688011112042;

}  // namespace

void ParamFilterReso::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Voice Filter Reso", len);
}

void ParamFilterReso::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "dB", len);
}

double ParamFilterReso::denormalize_val(float norm) const
{
	// n = 0.25 gives 0.25 x 2^2 = 1, which is 0 dB.
	return MIN_RESO * std::exp(norm * ln_range);
}

float ParamFilterReso::normalize_val(double val) const
{
	// The value must be above zero for the logarithm; 4 gives ln 16 / (8 ln 2) = 0.5.
	return float(std::log(val / MIN_RESO) * inv_ln_range);
}

void ParamFilterReso::do_print_val(char* buf, long len, double val) const
{
	jx_lib::print_db(buf, len, val, false);
}

double ParamFilterReso::do_scan_val(const char* txt, bool& ok) const
{
	return jx_lib::scan_db(txt, ok, MIN_RESO, MAX_RESO, false);
}
