#pragma once

#include "synth/params/DenormMemo.h"
#include "synth/params/ParModBase.h"

// The modulation sum s adds N/D plain units per unit: base + s N / D, in
// double precision, kept in the plain range.
template <int N, int D>
class ParModAdditive : public ParModBase
{
public:
	void init(FullJxvParamBase& owner, mppi::NormalizedParamInterface const& param, double val_min, double val_max)
	{
		ParModBase::init(owner, param, val_min, val_max);
		_base_memo.forget();
	}

	double compute(float norm, float mod_sum) const
	{
		return clip(denormalize_base(norm) + double(mod_sum) * (double(N) / D));
	}

private:
	// An LFO or an envelope moves the sum at every tick while the base
	// stays, and a gain's mapping costs exponentials.
	double denormalize_base(float norm) const
	{
		return _base_memo.get(norm, [this] () -> mppi::NormalizedParamInterface const& { return use_param(); });
	}

	mutable DenormMemo _base_memo;
};
