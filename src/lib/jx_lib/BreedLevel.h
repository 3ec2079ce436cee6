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
	void finish_ramp()
	{
		_level.finish_ramp();
		_part_val = _level.get_val();
	}

	// Whether the next part holds the level where the last ended: process_block
	// then scales by get_part_val() and changes nothing.
	bool is_steady() const { return ! _level.is_ramping() && _part_val == _level.get_val(); }
	float get_part_val() const { return _part_val; }

	void process_block(float data[], long nbr_spl) { process_block(data, nbr_spl, nbr_spl, nbr_spl); }
	// A part of a longer stretch (FilterBreedInterface::process_block_part).
	void process_block(float data[], long nbr_spl, long tick_len, long rest);
	// What process_block does to the level, for a part that is all zero.
	void skip_block(long nbr_spl, long tick_len, long rest)
	{
		if (tick_len >= 0)
		{
			_level.tick(tick_len);
		}
		_part_val = find_part_end(_part_val, nbr_spl, rest);
	}

private:
	static constexpr float INERTIA_TIME = 0.005f;

	// The level at the end of a part that starts at g0, once ticked.
	float find_part_end(float g0, long nbr_spl, long rest) const
	{
		const float g_end = _level.get_val();
		return (nbr_spl >= rest) ? g_end : g0 + (g_end - g0) * (float(nbr_spl) / float(rest));
	}

	dsp::ParamInertia _level;
	// The level at the end of the last part scaled.
	float _part_val = 1;
};

}  // namespace jx_lib
