/*
 * Stores a first-order analog prototype and turns it into the digital coefficients that OnePole's
 * block methods run on.
 */
#include "dsp/OnePoleS.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

void OnePoleS::set_s_eq(const float b[2], const float a[2])
{
	std::copy_n(b, 2, _b_s);
	std::copy_n(a, 2, _a_s);
}

void OnePoleS::get_s_eq(float b[2], float a[2]) const
{
	std::copy_n(_b_s, 2, b);
	std::copy_n(_a_s, 2, a);
}

void OnePoleS::transform_s_to_z()
{
	// _freq must lie above 0 and below _sample_freq / 2; at _sample_freq / 4, k is 1.
	const double k = 1.0 / std::tan(3.141592653589793 * _freq / _sample_freq);
	const double n = 1.0 / (_a_s[0] + _a_s[1] * k);

	_b[0] = float((_b_s[0] + _b_s[1] * k) * n);
	_b[1] = float((_b_s[0] - _b_s[1] * k) * n);
	_a[0] = 1;
	_a[1] = float((_a_s[0] - _a_s[1] * k) * n);
}

}  // namespace dsp
