/*
 * Draws a new pitch link at random from a weighted list, or keeps the old value.
 */
#include "synth/params/ParamMutatorP2Pr.h"

#include "basic/round_int.h"

const double ParamMutatorP2Pr::_val_notch_list[NBR_NOTCHES] =
{
	-1, 0, 0, 1, 1, 1, 1
};

float ParamMutatorP2Pr::do_mutate(float val, float amount)
{
	const float r1 = draw();
	// Amount 1 lets draws up to 0.25 through, amount 0.7 only those up to 0.1.
	if (r1 > (amount - 0.5f) * 0.5f)
	{
		return val;
	}
	const float r2 = draw();
	const int index = basic::round_int(6.0 * double(r2));
	return float((_val_notch_list[index] + 1.0) * 0.5);
}
