#pragma once

#include "dsp/InterpFncFiniteAsymAvx2.h"

namespace dsp
{

// The steps of InterpFncFiniteAsymAvx2::MeanSteps around a shaper, each a
// pass of its own, for the blocks that its combined passes do not make
// whole. Also compiled for AVX2, chosen by KernelIsa: the same bits.
class ShaperSteps
{
public:
	typedef InterpFncFiniteAsymAvx2::MeanSteps MeanSteps;

	// x[i] = ((src[i] + src[i + 1]) * in_gain + in_add) * (in_mul + i in_mul_step),
	// i from 0 to nbr_spl - 1: src holds nbr_spl + 1 values.
	static void make_inputs(float x[], const float src[], int nbr_spl, MeanSteps const& st);
	// dst[i] = (dst[i] - out_sub) * (out_mul + i out_mul_step).
	static void step_outputs(float dst[], int nbr_spl, MeanSteps const& st);
};

}  // namespace dsp
