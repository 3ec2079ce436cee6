#pragma once

#include "synth/params/ParModBase.h"

// The modulation sum s adds N/D plain units per unit: base + s N / D, in
// double precision, kept in the plain range.
template <int N, int D>
class ParModAdditive : public ParModBase
{
public:
	double compute(float norm, float mod_sum) const
	{
		return clip(denormalize(norm) + double(mod_sum) * (double(N) / D));
	}
};
