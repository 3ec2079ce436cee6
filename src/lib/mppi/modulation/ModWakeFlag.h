#pragma once

#include "mppi/modulation/take_flag.h"

#include <atomic>

namespace mppi
{

// Tells the owner of a set of modulated things, which stops ticking them
// while they all sit still, that one of them may move again. Raised on any
// thread after the change itself is stored; taken on the audio thread before
// the set is ticked, so what the tick reads includes the change, and a change
// raised meanwhile wakes the next tick. Starts raised. A flag may have a
// parent, raised after it, for an owner of several sets that skips them all
// while none was raised.
class ModWakeFlag
{
public:
	ModWakeFlag() = default;
	ModWakeFlag(ModWakeFlag const&) = delete;
	ModWakeFlag& operator=(ModWakeFlag const&) = delete;

	void raise()
	{
		_flag.store(true, std::memory_order_release);
		if (_parent_ptr != nullptr)
		{
			_parent_ptr->raise();
		}
	}
	// Before any raise: the flag raised after this one, null for none.
	void set_parent(ModWakeFlag* parent_ptr) { _parent_ptr = parent_ptr; }
	// Audio thread. One plain load while nothing was raised.
	bool take() { return take_flag(_flag); }
	// Audio thread: take would find the flag raised.
	bool is_raised() const { return _flag.load(std::memory_order_relaxed); }

private:
	std::atomic<bool> _flag { true };
	ModWakeFlag* _parent_ptr = nullptr;
};

}  // namespace mppi
