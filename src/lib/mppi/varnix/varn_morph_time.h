#pragma once

namespace mppi
{

// Length of a morph started by a key, in seconds: max_time_s scaled by
// 1 - sens * velo / 2. Sensitivity 0 gives the full time whatever the
// velocity; sensitivity 1 halves it at full velocity. Written in two steps so
// every algorithm gets the same float rounding.
inline float compute_varn_morph_time(float max_time_s, float sens, float velo)
{
	const float fixed_s = (1.0f - sens) * max_time_s;
	return fixed_s + (max_time_s - fixed_s) * ((2.0f - velo) * 0.5f);
}

}  // namespace mppi
