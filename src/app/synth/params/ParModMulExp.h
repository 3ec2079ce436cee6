#pragma once

#include "synth/params/ParModBase.h"
#include "synth/params/safe_exp2.h"

// The modulation sum s multiplies the plain value by 2^(s N / D): N/D octaves
// per unit (<100, 12>: 100 semitones). The power is the engine's fast one, so
// the values are those of the per-voice copies.
template <int N, int D>
class ParModMulExp : public ParModBase
{
public:
	double compute(float norm, float mod_sum) const
	{
		const float x = mod_sum * (float(N) / float(D));
		return clip(denormalize(norm) * double(safe_exp2(x)));
	}
};
