#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

namespace mppi
{

// For stepped parameters: small amounts never change them; the parameter's
// own denormalization turns the result into a step.
class ParamMutatorDefaultInt : public virtual ParamMutatorBase
{
public:
	ParamMutatorDefaultInt() = default;
	~ParamMutatorDefaultInt() override = default;

	float do_mutate(float val, float amount) override;

	// The chance of a change for an amount; 0.5 at 1, at or below 0 up to
	// about 0.24.
	static float compute_threshold(float amount);
};

}  // namespace mppi
