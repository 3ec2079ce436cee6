#include "synth/params/ParamMutatorTranspCoarse.h"

const double ParamMutatorTranspCoarse::_st_notch_list[NBR_NOTCHES] =
{
	-36, -24, -12, -9, -8, -7, -5, -3, 0, 3, 4, 5, 7, 9, 12, 24, 36
};

float ParamMutatorTranspCoarse::do_mutate(float val, float amount)
{
	const double st = 72.0 * double(val) - 36.0;
	const int k = pick_notch((amount - 0.2f) * 0.3f, st, amount, _st_notch_list, NBR_NOTCHES);
	return (k < 0) ? val : float((_st_notch_list[k] + 36.0) / 72.0);
}
