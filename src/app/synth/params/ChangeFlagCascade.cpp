/*
 * Moves a raised live mark into the taken state, or clears a taken state left by an earlier tick.
 */
#include "synth/params/ChangeFlagCascade.h"

void ChangeFlagCascade::hand_over_busy()
{
	const bool live_flag = get_state() && read_and_reset();
	if (live_flag || _taken_flag.load(std::memory_order_relaxed))
	{
		_taken_flag.store(live_flag, std::memory_order_release);
	}
}
