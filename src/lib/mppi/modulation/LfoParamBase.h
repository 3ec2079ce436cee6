#pragma once

namespace mppi
{

// An LFO owner whose phase the program store saves and restores.
class LfoParamBase
{
public:
	virtual ~LfoParamBase() = default;

	virtual void set_phase(float phase) = 0;
	virtual double get_cur_phase() const = 0;
	// The phase set last, which a saved program keeps: the current phase
	// runs on with every block, and a state saved again would not be the
	// state that was set.
	virtual double get_start_phase() const = 0;
};

}  // namespace mppi
