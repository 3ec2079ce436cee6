#pragma once

#include "synth/params/DenormMemo.h"
#include "synth/params/ParModBase.h"
#include "synth/params/safe_exp2.h"

// The modulation sum s multiplies the plain value by 2^(s N / D): N/D octaves
// per unit (<100, 12>: 100 semitones). The power is the engine's fast one, so
// the values are those of the per-voice copies.
template <int N, int D>
class ParModMulExp : public ParModBase
{
public:
	void init(FullJxvParamBase& owner, mppi::NormalizedParamInterface const& param, double val_min, double val_max)
	{
		ParModBase::init(owner, param, val_min, val_max);
		_base_memo.forget();
	}

	double compute(float norm, float mod_sum) const
	{
		const float x = mod_sum * (float(N) / float(D));
		return clip(denormalize_base(norm) * double(safe_exp2(x)));
	}

private:
	// An LFO or an envelope moves the sum at every tick while the base stays.
	double denormalize_base(float norm) const
	{
		return _base_memo.get(norm, [this] () -> mppi::NormalizedParamInterface const& { return use_param(); });
	}

	mutable DenormMemo _base_memo;
};
