/*
 * Prepares a shaper's input from pairs of neighbouring source samples and finishes its output in
 * place, each under a linear gain ramp. Both public methods pass the fields they need from
 * MeanSteps to a body written once and built twice, and ask KernelIsa which build to run at each
 * call.
 */
#include "dsp/ShaperSteps.h"
#include "dsp/KernelIsa.h"

namespace dsp
{

namespace
{

// Also compiled for AVX2, which runs them eight samples at a time with the
// same bits.
__attribute__((always_inline)) inline void make_inputs_body(
	float* __restrict x, const float* __restrict src, int nbr_spl, float in_gain, float in_add, float in_mul,
	float in_mul_step
)
{
	for (int i = 0; i < nbr_spl; ++i)
	{
		// The gain is computed from i, not accumulated, so no sample waits on another and rounding
		// does not build up. With in_mul 0.5 and in_mul_step 0.25, sample 2 is scaled by 1.
		x[i] = ((src[i] + src[i + 1]) * in_gain + in_add) * (in_mul + float(i) * in_mul_step);
	}
}

__attribute__((always_inline)) inline void step_outputs_body(
	float* __restrict dst, int nbr_spl, float out_sub, float out_mul, float out_mul_step
)
{
	for (int i = 0; i < nbr_spl; ++i)
	{
		// The subtraction comes first, so a value equal to out_sub gives 0 at any finite gain.
		dst[i] = (dst[i] - out_sub) * (out_mul + float(i) * out_mul_step);
	}
}

PLX_TARGET_AVX2 void make_inputs_avx2(
	float* __restrict x, const float* __restrict src, int nbr_spl, float in_gain, float in_add, float in_mul,
	float in_mul_step
)
{
	make_inputs_body(x, src, nbr_spl, in_gain, in_add, in_mul, in_mul_step);
}

PLX_TARGET_AVX2 void step_outputs_avx2(float* __restrict dst, int nbr_spl, float out_sub, float out_mul, float out_mul_step)
{
	step_outputs_body(dst, nbr_spl, out_sub, out_mul, out_mul_step);
}

}  // namespace

void ShaperSteps::make_inputs(float x[], const float src[], int nbr_spl, MeanSteps const& st)
{
	if (KernelIsa::is_avx2())
	{
		make_inputs_avx2(x, src, nbr_spl, st._in_gain, st._in_add, st._in_mul, st._in_mul_step);
	}
	else
	{
		make_inputs_body(x, src, nbr_spl, st._in_gain, st._in_add, st._in_mul, st._in_mul_step);
	}
}

void ShaperSteps::step_outputs(float dst[], int nbr_spl, MeanSteps const& st)
{
	if (KernelIsa::is_avx2())
	{
		step_outputs_avx2(dst, nbr_spl, st._out_sub, st._out_mul, st._out_mul_step);
	}
	else
	{
		step_outputs_body(dst, nbr_spl, st._out_sub, st._out_mul, st._out_mul_step);
	}
}

}  // namespace dsp
