/*
 * Filters the inherited _stage once more after each random step and outputs that second stage.
 */
#include "dsp/LfoOscNoiseRed.h"

namespace dsp
{

LfoOscNoiseRed::LfoOscNoiseRed()
{
	// Replaces the address-based seed set by the base constructor with the fixed state 1.
	do_clear_buffers();
}

float LfoOscNoiseRed::do_get_val() const
{
	return _stage_2;
}

void LfoOscNoiseRed::do_clear_buffers()
{
	LfoOscNoiseBrown::do_clear_buffers();
	_stage_2 = 0;
}

void LfoOscNoiseRed::do_filter_more()
{
	_stage_2 += (_stage - _stage_2) * _coef;
}

}  // namespace dsp
