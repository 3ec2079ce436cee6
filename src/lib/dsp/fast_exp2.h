#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace dsp
{

// Fast 2^x on floats: a second-order polynomial for the mantissa between 1 and 2,
// and the integer part added straight into the exponent field. Exact at integers.
// The result is meaningful while it stays inside the normal float range.
inline float fast_exp2(float x)
{
	const int n = int(std::floor(double(x)));
	const float f = x - float(n);
	const float m = f * (f * 0.33333334f + 0.6666667f) + 1.0f;
	uint32_t bits;
	std::memcpy(&bits, &m, sizeof(bits));
	bits += uint32_t(n) << 23;
	float r;
	std::memcpy(&r, &bits, sizeof(r));
	return r;
}

}  // namespace dsp
