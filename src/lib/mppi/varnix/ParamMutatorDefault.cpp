/*
 * Draws once to decide on a change and once more for its size.
 */
#include "mppi/varnix/ParamMutatorDefault.h"

#include <algorithm>

namespace mppi
{

void ParamMutatorDefault::set_min_max(float lo, float hi)
{
	_min = lo;
	_max = hi;
}

float ParamMutatorDefault::do_mutate(float val, float amount)
{
	const float r1 = draw();
	if (r1 > amount * _proba)
	{
		return val;
	}
	const float r2 = draw();
	// Maps r2 to -1..1: at the default scale, amount 0.4 moves by at most 0.2.
	const float n = val + (2.0f * r2 - 1.0f) * amount * _step_scale;
	if (n < _min)
	{
		return _min;
	}
	return std::min(_max, n);
}

}  // namespace mppi
