#pragma once

#include "mppi/varnix/ParamMutatorBase.h"

// Coarse transposition (-36..+36 semitones) steps over musical intervals;
// amounts up to 0.2 never transpose.
class ParamMutatorTranspCoarse : public virtual mppi::ParamMutatorBase
{
public:
	static constexpr int NBR_NOTCHES = 17;
	static const double _st_notch_list[NBR_NOTCHES];

	ParamMutatorTranspCoarse() = default;
	~ParamMutatorTranspCoarse() override = default;

	float do_mutate(float val, float amount) override;
};
