/*
 * Mutates a normalized delay time by converting it to a plain time, stepping along a table of
 * simple fractions and converting the chosen entry back.
 */
#include "synth/params/ParamMutatorDelayTime.h"

#include "jx_lib/ParamVoiceDlyTime.h"

#include <algorithm>

template <mppi::TimeUnit::BasicUnitType BT>
const double ParamMutatorDelayTime<BT>::_delay_time_notch_list[NBR_NOTCHES] =
{
	0,
	1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3,
	3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6,
	8, 12, 16, 24, 32, 48, 64, 96,
	128, 192, 256
};

template <mppi::TimeUnit::BasicUnitType BT>
float ParamMutatorDelayTime<BT>::do_mutate(float val, float amount)
{
	// A delay of zero is half as likely to change: an amount of 0.8 becomes 0.4, and decide gets
	// 0.2 instead of 0.4.
	const float a = (val == 0.0f) ? amount * 0.5f : amount;
	if (! decide(a * 0.5f))
	{
		// An unchanged time is returned as it is, even when it lies between two notches.
		return val;
	}
	const double t = jx_lib::ParamVoiceDlyTime::conv_n_to_d(val);
	const int k = step_notch(t, a, _delay_time_notch_list, NBR_NOTCHES);
	// A host parameter holds 0..1 only.
	return std::min(1.0f, jx_lib::ParamVoiceDlyTime::conv_d_to_n(_delay_time_notch_list[k]));
}

template class ParamMutatorDelayTime<mppi::TimeUnit::BasicUnitType_BEAT>;
