#pragma once

#include "synth/params/ParModBase.h"

// The modulation sum s adds N/D in normalized units: the plain value of
// n + s N / D, the sum and its limit to 0..1 in single precision.
template <int N, int D>
class ParModAdditiveNorm : public ParModBase
{
public:
	double compute(float norm, float mod_sum) const
	{
		float u = mod_sum * (float(N) / float(D)) + norm;
		u = (u < 0.0f) ? 0.0f : (u > 1.0f) ? 1.0f : u;
		return clip(denormalize(u));
	}
};
