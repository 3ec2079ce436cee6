#pragma once

#include <algorithm>

namespace jx_lib
{

// Response shape of the biquad, shelf and state-variable breeds.
enum FilterShape
{
	FilterShape_LOW_PASS = 0,
	FilterShape_HIGH_PASS,
	FilterShape_PEAK,
	FilterShape_BAND_PASS,
	FilterShape_NOTCH,

	FilterShape_NBR_ELT
};

// Stages a cascade really runs: a peak runs at most two (its lift is spread
// over them), a notch exactly one.
inline int limit_nbr_stages(int shape, int nbr_stages)
{
	int n = std::clamp(nbr_stages, 1, 3);
	if (shape == FilterShape_PEAK)
	{
		n = std::min(n, 2);
	}
	else if (shape == FilterShape_NOTCH)
	{
		n = 1;
	}
	return n;
}

}  // namespace jx_lib
