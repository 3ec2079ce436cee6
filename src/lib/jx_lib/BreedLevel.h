#pragma once

#include "dsp/ParamInertia.h"

namespace jx_lib
{

// Output level of the cascaded breeds: a new target is reached linearly in
// 5 ms, and a block is scaled by a ramp between the levels at its two ends.
// A block at unity is left untouched, so the steady state costs nothing.
class BreedLevel
{
public:
	// Starts at unity, not ramping.
	BreedLevel();

	void set_sample_freq(float fs) { _level.set_sample_freq(fs); }
	void set_target(float lvl) { _level.set_val(lvl); }
	float get_val() const { return _level.get_val(); }
	float get_target() const { return _level.get_target(); }
	// Jumps to the target.
	void finish_ramp() { _level.finish_ramp(); }

	void process_block(float data[], long nbr_spl);

private:
	static constexpr float INERTIA_TIME = 0.005f;

	dsp::ParamInertia _level;
};

}  // namespace jx_lib
