/*
 * Declares a mutation rule that swaps a normalized LFO period for one from a table of 31 ascending
 * note lengths.
 */
#pragma once

#include "mppi/varnix/ParamMutatorBase.h"
#include "mppi/params/TimeUnit.h"

namespace mppi
{

// LFO periods (1/64 to 256 beats) step over musical note lengths.
template <TimeUnit::BasicUnitType BT>
class ParamMutatorLfoPer : public virtual ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 31;
	static const double _lfo_per_notch_list[NBR_NOTCHES];

	ParamMutatorLfoPer() = default;
	~ParamMutatorLfoPer() override = default;

	float do_mutate(float val, float amount) override;

	// Exponential: each 1/14 of the normalized range doubles the period, so equal moves are equal
	// ratios.
	static double conv_n_to_beats(float val);
	static float conv_beats_to_n(double beats);
};

extern template class ParamMutatorLfoPer<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
