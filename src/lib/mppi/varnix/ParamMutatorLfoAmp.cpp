/*
 * Adds a random step when a first draw allows it and turns results under ZERO_LIMIT into exactly
 * 0.
 */
#include "mppi/varnix/ParamMutatorLfoAmp.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

float ParamMutatorLfoAmp::do_mutate(float val, float amount)
{
	// Before _proba_fact, amount 0.8 gives 0.4, or 0.2 for low values.
	float threshold = amount * 0.5f;
	if (val < 0.1f)
	{
		threshold *= 0.5f;
	}
	threshold *= _proba_fact;
	const float r1 = draw();
	if (r1 > threshold)
	{
		return val;
	}
	const float n = val + draw_squared_step(amount);
	if (std::fabs(n) < ZERO_LIMIT || n < 0.0f)
	{
		return 0.0f;
	}
	return std::min(1.0f, n);
}

}  // namespace mppi
