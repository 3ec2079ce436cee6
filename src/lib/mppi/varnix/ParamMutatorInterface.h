#pragma once

namespace mppi
{

// A mutation rule: a new normalized value from a normalized value and the
// mutation amount (0..1). Audio thread only.
class ParamMutatorInterface
{
public:
	virtual ~ParamMutatorInterface() = default;

	float mutate(float val, float amount) { return do_mutate(val, amount); }

	virtual float do_mutate(float val, float amount) = 0;
};

}  // namespace mppi
