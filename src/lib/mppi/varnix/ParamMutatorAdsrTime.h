/*
 * Declares a rule that replaces envelope times with entries of a fixed table in beats, together
 * with the conversions between beats and the stored 0..1 value.
 */
#pragma once

#include "mppi/varnix/ParamMutatorBase.h"
#include "mppi/params/TimeUnit.h"

namespace mppi
{

// Envelope times (0 to 256 beats) step over musical note lengths.
template <TimeUnit::BasicUnitType BT>
class ParamMutatorAdsrTime : public virtual ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 35;
	// Must stay ascending, as find_nearest_notch does a binary search on it.
	static const double _adsr_time_notch_list[NBR_NOTCHES];

	ParamMutatorAdsrTime() = default;
	~ParamMutatorAdsrTime() override = default;

	float do_mutate(float val, float amount) override;

	static double conv_n_to_beats(float val);
	static float conv_beats_to_n(double beats);
};

extern template class ParamMutatorAdsrTime<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
