/*
 * Works on the -1..1 scale: one draw decides whether the amount changes, a random step moves it,
 * and the result is clamped and mapped back to 0..1.
 */
#include "mppi/varnix/ParamMutatorAdsrAmp.h"

#include <cmath>

namespace mppi
{

float ParamMutatorAdsrAmp::do_mutate(float val, float amount)
{
	const double w = 2.0 * double(val) - 1.0;
	const bool near_zero = std::fabs(w) < 0.1;
	float threshold = amount * 0.5f;
	if (near_zero)
	{
		threshold *= 0.5f;
	}
	threshold *= _proba_fact;
	const float r1 = draw();
	if (r1 > threshold)
	{
		return val;
	}
	double n = w + double(draw_squared_step(amount));
	if (std::fabs(n) < ZERO_LIMIT)
	{
		n = 0.0;
	}
	if (!near_zero)
	{
		const float r3 = draw();
		if (amount * 0.25f >= r3)
		{
			// Squaring with the sign kept pulls toward none: -0.5 becomes -0.25.
			n = (n > 0.0 ? 1.0 : (n < 0.0 ? -1.0 : 0.0)) * n * n;
		}
	}
	if (n < -1.0)
	{
		return 0.0f;
	}
	if (n > 1.0)
	{
		return 1.0f;
	}
	return float((n + 1.0) * 0.5);
}

}  // namespace mppi
