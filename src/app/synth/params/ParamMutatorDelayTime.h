#pragma once

#include "mppi/varnix/ParamMutatorBase.h"
#include "mppi/params/TimeUnit.h"

// A band's delay time (0 to 4 beats) steps over musical note lengths. A zero
// delay mutates half as often. The notches above 4 beats lie beyond the
// parameter: a step onto them gives the longest delay.
template <mppi::TimeUnit::BasicUnitType BT>
class ParamMutatorDelayTime : public virtual mppi::ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 36;
	static const double _delay_time_notch_list[NBR_NOTCHES];

	ParamMutatorDelayTime() = default;
	~ParamMutatorDelayTime() override = default;

	float do_mutate(float val, float amount) override;
};

extern template class ParamMutatorDelayTime<mppi::TimeUnit::BasicUnitType_BEAT>;
