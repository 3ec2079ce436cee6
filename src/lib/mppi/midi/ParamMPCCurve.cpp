/*
 * Maps a normalized value to a whole curve number and back. Printing gives an empty text, and
 * scanning leaves ok as the caller set it.
 */
#include "mppi/midi/ParamMPCCurve.h"

#include "basic/str_fnc.h"

#include <cmath>

namespace mppi
{

void ParamMPCCurve::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Midi Curve", len);
}

void ParamMPCCurve::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMPCCurve::denormalize_val(float norm) const
{
	const float x = norm * 25.0f;
	// Rounds to the nearest curve: 0.5 gives 12.5, then 13.
	return std::floor(double(x) + 0.5);
}

float ParamMPCCurve::normalize_val(double val) const
{
	// 0.04 is 1/25: curve 13 gives 0.52.
	return float(val * 0.04);
}

void ParamMPCCurve::do_print_val(char* buf, long len, double /*val*/) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMPCCurve::do_scan_val(const char* /*txt*/, bool& /*ok*/) const
{
	return 0.0;
}

}  // namespace mppi
