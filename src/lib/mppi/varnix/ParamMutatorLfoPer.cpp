/*
 * Mutates a normalized LFO period along a fixed table of note lengths: the value is turned into
 * beats, moved by step_notch, and turned back.
 */
#include "mppi/varnix/ParamMutatorLfoPer.h"

#include <cmath>

namespace mppi
{

template <TimeUnit::BasicUnitType BT>
const double ParamMutatorLfoPer<BT>::_lfo_per_notch_list[NBR_NOTCHES] =
{
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4,
	1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2,
	2, 3, 4, 6, 8, 12, 16, 24,
	32, 48, 64, 96, 128, 192, 256
};

template <TimeUnit::BasicUnitType BT>
float ParamMutatorLfoPer<BT>::do_mutate(float val, float amount)
{
	// On false the value returns untouched and is not snapped to a notch.
	if (! decide(amount * 0.5f))
	{
		return val;
	}
	const int k = step_notch(conv_n_to_beats(val), amount, _lfo_per_notch_list, NBR_NOTCHES);
	return conv_beats_to_n(_lfo_per_notch_list[k]);
}

template <TimeUnit::BasicUnitType BT>
double ParamMutatorLfoPer<BT>::conv_n_to_beats(float val)
{
	// 0 gives 2^-6 = 1/64 beat, 0.5 gives 2 beats and 1 gives 2^8 = 256 beats.
	return std::exp2(14.0 * double(val) - 6.0);
}

template <TimeUnit::BasicUnitType BT>
float ParamMutatorLfoPer<BT>::conv_beats_to_n(double beats)
{
	return float((std::log2(beats) + 6.0) / 14.0);
}

template class ParamMutatorLfoPer<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
