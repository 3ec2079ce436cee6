#pragma once

#include "mppi/varnix/ParamMutatorLowBase.h"

namespace mppi
{

// Unipolar LFO amounts; values near 0 change half as often.
class ParamMutatorLfoAmp : public virtual ParamMutatorLowBase
{
public:
	ParamMutatorLfoAmp() = default;
	~ParamMutatorLfoAmp() override = default;

	float do_mutate(float val, float amount) override;
};

}  // namespace mppi
