/*
 * Maps a keyframe position x to a blend factor, as a late jump, an early jump or a smooth curve.
 */
#include "brn/zani/Curve.h"

namespace brn::zani
{

float step(float x)
{
	return (x >= 1) ? 1.f : 0.f;
}

float inverse_step(float x)
{
	// Jumps as soon as x leaves 0, where step waits until x reaches 1.
	return (x > 0) ? 1.f : 0.f;
}

float ease_in_ease_out(float x)
{
	const float x2 = x * x;
	// 3x² - 2x³: 0.25 gives 0.15625 and 0.5 gives 0.5. x is not clamped, so 2 would give -4.
	return (-2 * x) * x2 + 3 * x2;
}

}  // namespace brn::zani
