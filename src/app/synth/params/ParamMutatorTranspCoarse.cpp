/*
 * Moves a normalized transposition along a list of semitone intervals when a random decision
 * allows it.
 */
#include "synth/params/ParamMutatorTranspCoarse.h"

const double ParamMutatorTranspCoarse::_st_notch_list[NBR_NOTCHES] =
{
	-36, -24, -12, -9, -8, -7, -5, -3, 0, 3, 4, 5, 7, 9, 12, 24, 36
};

float ParamMutatorTranspCoarse::do_mutate(float val, float amount)
{
	if (! decide((amount - 0.2f) * 0.3f))
	{
		return val;
	}
	const int k = step_notch(72.0 * double(val) - 36.0, amount, _st_notch_list, NBR_NOTCHES);
	// Back to the stored range: +12 semitones become 48 / 72 = 0.667.
	return float((_st_notch_list[k] + 36.0) / 72.0);
}
