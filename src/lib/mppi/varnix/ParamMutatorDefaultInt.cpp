/*
 * Gates a uniform step of up to the amount by a cubic threshold.
 */
#include "mppi/varnix/ParamMutatorDefaultInt.h"

#include <algorithm>

namespace mppi
{

float ParamMutatorDefaultInt::compute_threshold(float a)
{
	// A negative result blocks every change, as draws are never below 0: amount 0 gives about
	// -0.45.
	return ((1.953125f * a - 3.662109375f) * a + 2.663818359375f) * a - 0.454833984375f;
}

float ParamMutatorDefaultInt::do_mutate(float val, float amount)
{
	const float threshold = compute_threshold(amount);
	const float r1 = draw();
	if (r1 > threshold)
	{
		return val;
	}
	const float r2 = draw();
	const float n = val + (2.0f * r2 - 1.0f) * amount;
	if (n < 0.0f)
	{
		return 0.0f;
	}
	return std::min(1.0f, n);
}

}  // namespace mppi
