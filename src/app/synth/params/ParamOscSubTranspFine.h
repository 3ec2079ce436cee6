#pragma once

#include "synth/params/ParamSubTranspBase.h"
#include "synth/params/TranspLaw.h"

// Fine transposition of the sub oscillator, -1 to +1 semitone.
class ParamOscSubTranspFine : public ParamSubTranspBase<TranspFineLaw>
{
public:
	ParamOscSubTranspFine() : ParamSubTranspBase<TranspFineLaw>("Osc Sub Pitch Transp Fine") {}
	~ParamOscSubTranspFine() override = default;
};
