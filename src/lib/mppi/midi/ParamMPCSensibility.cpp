/*
 * Maps a normalized value to a signed factor on an exponential curve that is symmetric around 0.5,
 * and back. Text is in percent, the factor itself is not.
 */
#include "mppi/midi/ParamMPCSensibility.h"

#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mppi
{

void ParamMPCSensibility::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Midi Sensibility", len);
}

void ParamMPCSensibility::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

namespace
{

// The exponential below runs from 1 to 256, hence the 255 that scales it to 0 to 1.
constexpr double LN_256 = 5.545177444479562;
constexpr double MAX_SENS_VAL = 4.0;

double sign_of(double x)
{
	return (x > 0) ? 1.0 : ((x < 0) ? -1.0 : 0.0);
}

}  // namespace

double ParamMPCSensibility::denormalize_val(float norm) const
{
	const double s = 2.0 * double(norm) - 1.0;
	// 0.75 gives s = 0.5, the exponential 16, and 4 * 15 / 255, about 0.235.
	return sign_of(s) * MAX_SENS_VAL * (std::exp(std::fabs(s) * LN_256) - 1.0) / 255.0;
}

float ParamMPCSensibility::normalize_val(double val) const
{
	// The added 1.0 makes a factor of 0 give log(1) = 0, so it lands on 0.5.
	const double l = std::log(1.0 + 255.0 * std::fabs(val) / MAX_SENS_VAL) / LN_256;
	return float((sign_of(val) * l + 1.0) * 0.5);
}

void ParamMPCSensibility::do_print_val(char* buf, long len, double val) const
{
	char txt_0[64];
	std::snprintf(txt_0, sizeof(txt_0), "%+3.2f", val * 100.0);
	basic::strncpy_0(buf, txt_0, len);
}

double ParamMPCSensibility::do_scan_val(const char* txt, bool& ok) const
{
	double val = 0.0;
	if (!scan_number(txt, val))
	{
		return 0.0;
	}
	ok = true;
	return std::clamp(val / 100.0, -MAX_SENS_VAL, MAX_SENS_VAL);
}

}  // namespace mppi
