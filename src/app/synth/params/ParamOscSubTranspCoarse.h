#pragma once

#include "synth/params/ParamSubTranspBase.h"
#include "synth/params/TranspLaw.h"

// Coarse transposition of the sub oscillator, -36 to +36 semitones.
class ParamOscSubTranspCoarse : public ParamSubTranspBase<TranspCoarseLaw>
{
public:
	ParamOscSubTranspCoarse() : ParamSubTranspBase<TranspCoarseLaw>("Osc Sub Pitch Transp Coarse") {}
	~ParamOscSubTranspCoarse() override = default;
};
