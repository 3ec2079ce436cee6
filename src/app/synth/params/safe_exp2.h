#pragma once

#include "dsp/fast_exp2.h"

// dsp::fast_exp2 with its input limited to the normal float exponents, so a
// wild modulation sum (or NaN, taken as the bottom) cannot overflow the
// exponent field: 2^-126 to about 2^128.
inline float safe_exp2(float x)
{
	constexpr float lo = -126.0f;
	constexpr float hi = 127.0f;
	return dsp::fast_exp2((x > lo) ? ((x < hi) ? x : hi) : lo);
}
