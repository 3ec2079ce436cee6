#pragma once

#include "synth/params/ParamPhantomRanged.h"

// Per-voice copy of a ParModMulExp<N, D> parameter: base x 2^(s N / D) with
// the engine's fast power. Instantiated for <2, 1> and <100, 12>.
template <int N, int D>
class ParamPhantomMulExp : public ParamPhantomRanged
{
public:
	~ParamPhantomMulExp() override = default;

private:
	double compute_val(float base, float lfo, float env) const override;
};

extern template class ParamPhantomMulExp<2, 1>;
extern template class ParamPhantomMulExp<100, 12>;
