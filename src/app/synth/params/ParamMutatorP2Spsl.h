#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

// An oscillator's link speed: a new value from the list whatever the old one.
// A list value x is stored as x / 2.
class ParamMutatorP2Spsl : public virtual mppi::ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 7;
	static const double _val_notch_list[NBR_NOTCHES];

	ParamMutatorP2Spsl() = default;
	~ParamMutatorP2Spsl() override = default;

	float do_mutate(float val, float amount) override;
};
