#include "mppi/varnix/ParamMutatorBase.h"

#include "basic/round_int.h"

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

int ParamMutatorBase::pick_notch(float threshold, double val, float amount, const double notch_arr[], int nbr)
{
	const float r1 = draw();
	if (r1 > threshold)
	{
		return -1;
	}
	return step_notch(val, amount, notch_arr, nbr);
}

int ParamMutatorBase::find_nearest_notch(double val, const double notch_arr[], int nbr)
{
	int best = 0;
	double best_dist = std::fabs(val - notch_arr[0]);
	for (int i = 1; i < nbr; ++i)
	{
		const double dist = std::fabs(val - notch_arr[i]);
		if (dist < best_dist)
		{
			best = i;
			best_dist = dist;
		}
	}
	return best;
}

}  // namespace mppi
