/*
 * Turns a second-order analog prototype into the digital coefficients that Biquad's processing
 * reads. One transform works in double with the library tangent, the other in float with a
 * polynomial; the wrap functions use the same tangents to map single frequencies.
 */
#include "dsp/BiquadS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace dsp
{

namespace
{

// tan(x) to the fifth power of its series; the constants are 1/3 and 2/15.
inline float tan_poly(float x)
{
	// At x = pi/4, a cutoff of a quarter of the sample rate, this gives about 0.987 instead of 1;
	// the shortfall grows towards pi/2.
	const float x2 = x * x;
	return x * (1 + x2 * (0.33333334f + x2 * 0.13333334f));
}

}  // namespace

// Whole arrays: the compiler moves each in two pieces, and the rate and the
// cutoff side by side in one.
void BiquadS::copy_eq(BiquadS const& other)
{
	std::memcpy(_b_s, other._b_s, sizeof(_b_s));
	std::memcpy(_a_s, other._a_s, sizeof(_a_s));
	std::memcpy(_b, other._b, sizeof(_b));
	std::memcpy(_a, other._a, sizeof(_a));
	_freq = other._freq;
	_sample_freq = other._sample_freq;
}

void BiquadS::set_s_eq(const float b[3], const float a[3])
{
	std::copy_n(b, 3, _b_s);
	std::copy_n(a, 3, _a_s);
}

void BiquadS::get_s_eq(float b[3], float a[3]) const
{
	std::copy_n(_b_s, 3, b);
	std::copy_n(_a_s, 3, a);
}

void BiquadS::transform_s_to_z()
{
	// The cutoff must lie above 0 and below half the sample rate. At a quarter of it k is 1, so b
	// = {1, 0, 0}, a = {1, 1, 1} gives n = 1/3, _b = {1/3, 2/3, 1/3} and _a = {1, 0, 1/3}.
	const double k = 1.0 / std::tan(std::numbers::pi * _freq / _sample_freq);
	const double k2 = k * k;
	const double n = 1.0 / (_a_s[0] + _a_s[1] * k + _a_s[2] * k2);

	_b[0] = float((_b_s[0] + _b_s[1] * k + _b_s[2] * k2) * n);
	_b[1] = float(2 * (_b_s[0] - _b_s[2] * k2) * n);
	_b[2] = float((_b_s[0] - _b_s[1] * k + _b_s[2] * k2) * n);
	_a[0] = 1;
	_a[1] = float(2 * (_a_s[0] - _a_s[2] * k2) * n);
	_a[2] = float((_a_s[0] - _a_s[1] * k + _a_s[2] * k2) * n);
}

void BiquadS::transform_s_to_z_fast()
{
	const float x = float(_freq * std::numbers::pi / _sample_freq);
	const float k = 1 / tan_poly(x);
	const float k2 = k * k;
	const float n = 1 / (_a_s[0] + _a_s[1] * k + _a_s[2] * k2);

	_b[0] = (_b_s[0] + _b_s[1] * k + _b_s[2] * k2) * n;
	_b[1] = 2 * (_b_s[0] - _b_s[2] * k2) * n;
	_b[2] = (_b_s[0] - _b_s[1] * k + _b_s[2] * k2) * n;
	_a[0] = 1;
	_a[1] = 2 * (_a_s[0] - _a_s[2] * k2) * n;
	_a[2] = (_a_s[0] - _a_s[1] * k + _a_s[2] * k2) * n;
}

float BiquadS::wrap_freq_blt(float f) const
{
	// With a rate of 48000 and a cutoff of 12000, f = 6000 gives about 0.414, not 0.5; the cutoff
	// itself gives 1.
	const float w = float(std::numbers::pi / _sample_freq);
	return std::tan(f * w) / std::tan(_freq * w);
}

float BiquadS::wrap_freq_blt_fast(float f) const
{
	const float w = float(std::numbers::pi / _sample_freq);
	return tan_poly(f * w) / tan_poly(_freq * w);
}

}  // namespace dsp
