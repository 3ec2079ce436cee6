#pragma once

namespace mppi
{

// The morph density: parameter writes per second.
class PMorpherCfInterface
{
public:
	virtual ~PMorpherCfInterface() = default;

	void set_param_change_freq(float freq) { do_set_param_change_freq(freq); }
	float get_param_change_freq() const { return do_get_param_change_freq(); }

	virtual void do_set_param_change_freq(float freq) = 0;
	virtual float do_get_param_change_freq() const = 0;
};

}  // namespace mppi
