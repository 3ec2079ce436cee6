#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

namespace mppi
{

// The amplitude rules: steps whose size is the square of a uniform draw, so
// small changes are far more likely than large ones.
class ParamMutatorLowBase : public virtual ParamMutatorBase
{
public:
	ParamMutatorLowBase() = default;
	~ParamMutatorLowBase() override = default;

	void set_mutation_amp(float f) { _step_fact = f; }
	void set_mutation_proba(float f) { _proba_fact = f; }

protected:
	// Draws once: sign(x) x^2 x amount x step factor, x uniform in -1..1.
	float draw_squared_step(float amount);

	// Below it a result counts as zero.
	static constexpr float ZERO_LIMIT = 0.0005f;

	float _step_fact = 1.0f;
	float _proba_fact = 1.0f;
};

}  // namespace mppi
