#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

// An oscillator's link pitch: -1, 0 or 1, stored as (x + 1) / 2, chosen anew
// whatever the old value.
class ParamMutatorP2Pr : public virtual mppi::ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 7;
	static const double _val_notch_list[NBR_NOTCHES];

	ParamMutatorP2Pr() = default;
	~ParamMutatorP2Pr() override = default;

	float do_mutate(float val, float amount) override;
};
