#pragma once

#include "synth/params/ParamPhantomRanged.h"

// Per-voice copy of a ParModAdditive<N, D> parameter: base + s N / D.
// Instantiated for <1, 1> and <50, 1>.
template <int N, int D>
class ParamPhantomAdditive : public ParamPhantomRanged
{
public:
	~ParamPhantomAdditive() override = default;

private:
	double compute_val(float base, float lfo, float env) const override;
};

extern template class ParamPhantomAdditive<1, 1>;
extern template class ParamPhantomAdditive<50, 1>;
