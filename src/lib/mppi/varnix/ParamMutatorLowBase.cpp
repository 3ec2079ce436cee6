/*
 * Turns one uniform draw into a signed, squared step.
 */
#include "mppi/varnix/ParamMutatorLowBase.h"

namespace mppi
{

float ParamMutatorLowBase::draw_squared_step(float amount)
{
	const float x = 2.0f * draw() - 1.0f;
	const float sign = (x > 0.0f) ? 1.0f : ((x < 0.0f) ? -1.0f : 0.0f);
	// Squaring loses the sign, so it is multiplied back: x = -0.5 gives -0.25.
	return sign * x * x * amount * _step_fact;
}

}  // namespace mppi
