/*
 * Converts the stored value to beats, moves it a random number of places along the notch list and
 * converts the chosen notch back. A value that is changed thus lands on a notch, wherever it was
 * before.
 */
#include "mppi/varnix/ParamMutatorAdsrTime.h"

#include <cmath>

namespace mppi
{

// 1/92 is the envelope's own notch (not 1/96); the rest follow the LFO list
// from 1/32 on.
template <TimeUnit::BasicUnitType BT>
const double ParamMutatorAdsrTime<BT>::_adsr_time_notch_list[NBR_NOTCHES] =
{
	1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3,
	3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6,
	8, 12, 16, 24, 32, 48, 64, 96,
	128, 192, 256
};

template <TimeUnit::BasicUnitType BT>
float ParamMutatorAdsrTime<BT>::do_mutate(float val, float amount)
{
	if (! decide(amount * 0.5f))
	{
		return val;
	}
	// An amount of 0.1 reaches ceil(3.5) = 4 places either way.
	const int k = step_notch(conv_n_to_beats(val), amount, _adsr_time_notch_list, NBR_NOTCHES);
	return conv_beats_to_n(_adsr_time_notch_list[k]);
}

template <TimeUnit::BasicUnitType BT>
double ParamMutatorAdsrTime<BT>::conv_n_to_beats(float val)
{
	return 256.0 * (std::pow(65536.0, double(val)) - 1.0) / 65535.0;
}

template <TimeUnit::BasicUnitType BT>
float ParamMutatorAdsrTime<BT>::conv_beats_to_n(double beats)
{
	// The + 1 undoes the - 1 of conv_n_to_beats: 0 beats gives 0 and 256 beats gives 1.
	return float(std::log(beats / 256.0 * 65535.0 + 1.0) / std::log(65536.0));
}

template class ParamMutatorAdsrTime<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
