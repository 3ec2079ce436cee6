#include "mppi/varnix/ParamMutatorBase.h"

#include "basic/round_int.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

float ParamMutatorBase::draw()
{
	_state = (1103515245ULL * _state + 12345ULL) & STATE_MASK;
	return float(double(_state) / 2147483647.0);
}

int ParamMutatorBase::step_notch(double val, float amount, const double notch_arr[], int nbr)
{
	const int k = find_nearest_notch(val, notch_arr, nbr);
	// An amount outside 0..1 (or not a number) cannot widen the step beyond
	// the list.
	const float spread = std::ceil(amount * float(nbr));
	const int m = (spread > 0.0f) ? int(std::fmin(spread, float(nbr))) : 0;
	const float r = draw();
	int kk = k + basic::round_int(double(r) * double(2 * m)) - m;
	if (kk < 0)
	{
		kk = 0;
	}
	else if (kk >= nbr)
	{
		kk = nbr - 1;
	}
	return kk;
}

// The distances to an ascending list fall up to the first notch at or above
// val and rise from there, so the nearest is one of those two; the search
// then steps back over notches as near, for the first of them, as a walk
// from the start would keep.
int ParamMutatorBase::find_nearest_notch(double val, const double notch_arr[], int nbr)
{
	const int above = int(std::lower_bound(notch_arr, notch_arr + nbr, val) - notch_arr);
	if (above >= nbr)
	{
		return first_as_near(val, notch_arr, nbr - 1);
	}
	if (above == 0)
	{
		return 0;
	}
	const double dist_above = std::fabs(val - notch_arr[above]);
	if (std::fabs(val - notch_arr[above - 1]) <= dist_above)
	{
		return first_as_near(val, notch_arr, above - 1);
	}
	return above;
}

int ParamMutatorBase::first_as_near(double val, const double notch_arr[], int k)
{
	const double dist = std::fabs(val - notch_arr[k]);
	while (k > 0 && std::fabs(val - notch_arr[k - 1]) <= dist)
	{
		--k;
	}
	return k;
}

}  // namespace mppi
