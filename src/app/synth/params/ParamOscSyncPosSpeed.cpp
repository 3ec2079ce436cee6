/*
 * Converts the speed between normalized and real form along an exponential curve mirrored about
 * zero, and handles its text in percent.
 */
#include "synth/params/ParamOscSyncPosSpeed.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>

namespace
{

constexpr double ln_256 = 5.545177444479562;

double sign_of(double x)
{
	return (x > 0) ? 1.0 : (x < 0) ? -1.0 : 0.0;
}

}  // namespace

double ParamOscSyncPosSpeed::conv_n_to_d(float norm)
{
	const double x = 2.0 * norm - 1;
	// A norm of 0.75 gives x = 0.5 and 4 * (16 - 1) / 255 = 0.235; 0.25 gives -0.235.
	return MAX_SPEED * sign_of(x) * (std::exp(std::fabs(x) * ln_256) - 1) / 255;
}

float ParamOscSyncPosSpeed::conv_d_to_n(double val)
{
	// The + 1 keeps the logarithm finite at 0, which maps to 0.5. Nothing is clamped: speeds
	// beyond 4 give more than 1.
	return float((1 + sign_of(val) * std::log(std::fabs(val) / MAX_SPEED * 255 + 1) / ln_256) / 2);
}

void ParamOscSyncPosSpeed::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

void ParamOscSyncPosSpeed::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Sync Speed", len);
}

void ParamOscSyncPosSpeed::do_print_val(char* buf, long len, double val) const
{
	mppi::print_scaled(buf, len, val, "%+3.2f", 100, 0);
}

double ParamOscSyncPosSpeed::do_scan_val(const char* txt, bool& ok) const
{
	// Typed 150 stands for 1.5; the limits are speeds, not percentages.
	return mppi::scan_scaled(txt, ok, 0.01, -MAX_SPEED, MAX_SPEED);
}
