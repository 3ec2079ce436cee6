/*
 * Fixes the law and the name suffix of the transposition base, leaving index and role word to the
 * caller.
 */
#pragma once

#include "synth/params/ParamOscTranspBase.h"
#include "synth/params/TranspLaw.h"

// Coarse transposition of an oscillator, -36 to +36 semitones.
class ParamOscTranspCoarse : public ParamOscTranspBase<TranspCoarseLaw>
{
public:
	// The suffix's leading space separates it from the role word.
	ParamOscTranspCoarse(int osc_index, const char* role_0)
	:	ParamOscTranspBase<TranspCoarseLaw>(osc_index, role_0, " Transp Coarse") {}
	~ParamOscTranspCoarse() override = default;
};
