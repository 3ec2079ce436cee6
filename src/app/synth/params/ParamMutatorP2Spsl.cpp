#include "synth/params/ParamMutatorP2Spsl.h"

#include "basic/round_int.h"

// The ends of the list are drawn half as often: 0 appears at both.
const double ParamMutatorP2Spsl::_val_notch_list[NBR_NOTCHES] =
{
	0, 0.5, 1, 1, 1.5, 2, 0
};

float ParamMutatorP2Spsl::do_mutate(float val, float amount)
{
	const float r1 = draw();
	if (double(r1) > (double(amount) - 0.4) * 0.4)
	{
		return val;
	}
	const float r2 = draw();
	const int index = basic::round_int(6.0 * double(r2));
	return float(_val_notch_list[index] * 0.5);
}
