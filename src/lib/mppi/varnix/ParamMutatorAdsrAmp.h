#pragma once

#include "mppi/varnix/ParamMutatorLowBase.h"

namespace mppi
{

// Bipolar envelope amounts stored as 0..1 (0.5 is none); amounts near none
// change half as often, others may also shrink toward none.
class ParamMutatorAdsrAmp : public virtual ParamMutatorLowBase
{
public:
	ParamMutatorAdsrAmp() = default;
	~ParamMutatorAdsrAmp() override = default;

	float do_mutate(float val, float amount) override;
};

}  // namespace mppi
