/*
 * Binds the transposition base to the fine law and its name suffix; the caller chooses index and
 * role word.
 */
#pragma once

#include "synth/params/ParamOscTranspBase.h"
#include "synth/params/TranspLaw.h"

// Fine transposition of an oscillator, -1 to +1 semitone.
class ParamOscTranspFine : public ParamOscTranspBase<TranspFineLaw>
{
public:
	// The suffix is a literal because the base keeps only its pointer.
	ParamOscTranspFine(int osc_index, const char* role_0)
	:	ParamOscTranspBase<TranspFineLaw>(osc_index, role_0, " Transp Fine") {}
	~ParamOscTranspFine() override = default;
};
