#pragma once

#include "mppi/modulation/ModWakeFlag.h"

#include <array>
#include <atomic>
#include <cstdint>

class ParamPhantomBase;
namespace mppi
{
class NormalizedParamInterface;
}

// One voice's copies of modulated parameters ticked together, once per
// sub-block, in the order they were added. A copy found at rest after its
// tick is looked at again only when its master's change count moves or the
// copy woke: every call that can set a copy moving (a note, new envelope or
// LFO settings, a phase, a settle, a new master) wakes it, and raises the
// set's wake flag. The
// counts sit side by side here, so a voice whose copies rest reads one short
// array instead of a few cache lines of each copy, with the same values as
// ticking every copy every time.
//
// add before the audio thread ticks; tick on the audio thread. Nothing here
// allocates, locks or waits.
class PhantomTickSet
{
public:
	static constexpr int MAX_NBR_PHANTOMS = 16;

	PhantomTickSet() = default;
	PhantomTickSet(PhantomTickSet const&) = delete;
	PhantomTickSet& operator=(PhantomTickSet const&) = delete;

	// False (nothing done) once the set is full or holds the copy.
	bool add(ParamPhantomBase& phantom);
	int get_nbr_phantoms() const { return _nbr_phantoms; }

	// sum_ptr: the sum of the change counts of every master of the set's
	// copies, kept by their owner after the masters' tick and before this
	// set's: while it stays, no count moved and none is read. Null: the
	// counts are read at every tick.
	void set_master_sum(unsigned int const* sum_ptr) { _sum_ptr = sum_ptr; }
	// Every copy is looked at in the next tick, as without any skip.
	void wake()
	{
		_woken_mask.store(~uint32_t(0), std::memory_order_relaxed);
		_wake.raise();
	}

	// Inline: a resting set costs a few looks, and a voice has three.
	void tick(long nbr_spl)
	{
		if (! is_resting())
		{
			tick_busy(nbr_spl);
		}
	}
	// A tick would do nothing: no copy moved at the last one, and nothing
	// since asks for a look.
	bool is_resting() const
	{
		return _busy_mask == 0 && ! _wake.is_raised() && _sum_ptr != nullptr && *_sum_ptr == _seen_sum;
	}
	// The copies found moving at the last tick, one bit each in the order of add.
	uint32_t get_busy_mask() const { return _busy_mask; }

private:
	void tick_busy(long nbr_spl);
	uint32_t collect_todo();

	// What a resting tick reads, first and in 16 bytes with the count, so
	// that an owner can keep them and the first member on one cache line
	// with its own.
	unsigned int const* _sum_ptr = nullptr;
	unsigned int _seen_sum = 0;
	uint16_t _busy_mask = 0;
	static_assert(MAX_NBR_PHANTOMS <= 16, "a bit per copy in the busy mask");
	mppi::ModWakeFlag _wake;
	uint8_t _nbr_phantoms = 0;
	// The copies that woke since the last tick, a bit each in the order of
	// add, set before the flag goes up: a wake looks at those alone.
	std::atomic<uint32_t> _woken_mask { ~uint32_t(0) };
	// A copy, its master and the master's change count as last read, side
	// by side: a moving copy costs one cache line here, not three.
	class Member
	{
	public:
		ParamPhantomBase* _phantom_ptr = nullptr;
		mppi::NormalizedParamInterface const* _master_ptr = nullptr;
		unsigned int _seen_cnt = 0;
	};
	std::array<Member, MAX_NBR_PHANTOMS> _member_arr {};
};
