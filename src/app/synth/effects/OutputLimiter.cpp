/*
 * Maps one amount to the limiter's level, threshold and analysis time, all falling as the amount
 * rises from 0 to 1.
 */
#include "synth/effects/OutputLimiter.h"

#include <cmath>

void OutputLimiter::set_amount(float amount)
{
	_active_flag = (amount >= MIN_AMOUNT);
	if (! _active_flag)
	{
		return;
	}
	const float level = compute_level(amount);
	_limiter.set_level(level);
	_limiter.set_threshold(level * level);
	_limiter.set_analysis_time(compute_analysis_time(amount));
}

float OutputLimiter::compute_level(float amount)
{
	const double b = 1.0 - amount;
	const float x = float(4 * b * b) - 1.5f;
	// The engine's quadratic 2^x: exact at whole numbers.
	const float i = std::floor(x);
	// Floor keeps f from 0 up to 1 for negative x too: amount 0.5 gives x = -0.5, i = -1, f = 0.5,
	// level about 0.708.
	const float f = x - i;
	const float m = f * (f / 3 + 2.0f / 3) + 1;
	return std::ldexp(m, int(i));
}

float OutputLimiter::compute_analysis_time(float amount)
{
	const double b = 1.0 - amount;
	// Falls from 1.02 at amount 0 to 0.02 at 1, levelling out around 0.5, where it gives 0.52.
	return float(4 * b * b * b - 6 * b * b + 3 * b + 0.02);
}
