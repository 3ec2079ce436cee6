#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

namespace mppi
{

// A uniform step of at most amount x step scale either way, within a range.
class ParamMutatorDefault : public virtual ParamMutatorBase
{
public:
	ParamMutatorDefault() = default;
	~ParamMutatorDefault() override = default;

	// The largest step is amount / w.
	void set_weight(float w) { _step_scale = 1.0f / w; }
	void set_mutation_probability(float p) { _proba = p; }
	void set_min_max(float lo, float hi);

	float do_mutate(float val, float amount) override;

private:
	float _step_scale = 0.5f;
	float _proba = 0.7f;
	float _min = 0.0f;
	float _max = 1.0f;
};

}  // namespace mppi
