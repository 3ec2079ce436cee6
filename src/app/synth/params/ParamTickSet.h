#pragma once

#include "mppi/modulation/ModWakeFlag.h"

#include <array>
#include <cstdint>

class FullJxvParamBase;

// A fixed set of modulated parameters ticked together, once per sub-block,
// in the order they were added. Only those that move are ticked: a parameter
// found at rest after its tick stays at rest until a change from outside,
// and every such change raises the set's wake flag (each member is given
// it), after which every member is ticked and looked at again. A silent
// instrument thus costs one look per set instead of one per parameter, with
// the same values as ticking every member every time.
//
// add before the audio thread ticks; tick on the audio thread. Nothing here
// allocates, locks or waits.
class ParamTickSet
{
public:
	static constexpr int MAX_NBR_PARAMS = 64;

	ParamTickSet() = default;
	ParamTickSet(ParamTickSet const&) = delete;
	ParamTickSet& operator=(ParamTickSet const&) = delete;

	// False (nothing done) once the set is full or holds the parameter. The
	// parameter's changes wake this set from then on.
	bool add(FullJxvParamBase& param);
	int get_nbr_params() const { return _nbr_params; }

	// Inline: a set at rest costs two looks, and there are dozens of sets.
	void tick(long nbr_spl)
	{
		if (_busy_mask != 0 || _wake.is_raised())
		{
			tick_busy(nbr_spl);
		}
	}
	// Audio thread: a tick now would tick nothing.
	bool is_idle() const { return _busy_mask == 0 && ! _wake.is_raised(); }
	// Before the audio thread ticks: a flag raised after this set's wake.
	void set_wake_parent(mppi::ModWakeFlag& parent) { _wake.set_parent(&parent); }
	// Audio thread: the members found moving at the last tick, one bit each
	// in the order of add.
	uint64_t get_busy_mask() const { return _busy_mask; }
	// The sum of the members' change counts (value or MIDI modulation
	// written): it stays while none of them changed. Audio thread. Summed
	// anew only after a wake: every change counts itself before it raises
	// the flag, so while the flag was neither taken nor is raised, no count
	// moved.
	unsigned int sum_change_counts();

private:
	void tick_busy(long nbr_spl);

	// The two looks of a set at rest share a cache line.
	mppi::ModWakeFlag _wake;
	uint64_t _busy_mask = 0;
	// The members whose last tick ran their LFO alone, untold: until a
	// wake, a tick of theirs can do nothing else.
	uint64_t _untold_mask = 0;
	std::array<FullJxvParamBase*, MAX_NBR_PARAMS> _param_arr {};
	int _nbr_params = 0;
	// Audio thread: the last sum, and whether a wake was taken since.
	unsigned int _change_sum = 0;
	bool _sum_stale_flag = true;
};
