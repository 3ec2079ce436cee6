#pragma once

#include "mppi/midi/MidiModFilter.h"

#include <atomic>

namespace mppi
{

// A filter of note triggers, with a trigger mode its owner chooses.
class MidiModFilterTrigBase : public virtual MidiModFilter
{
public:
	~MidiModFilterTrigBase() override = default;

	void set_trig_mode(int mode);
	int get_trig_mode() const { return _trig_mode.load(std::memory_order_relaxed); }

private:
	virtual void do_set_trig_mode(int mode) = 0;

	// The owner may change it from another thread.
	std::atomic<int> _trig_mode { 0 };
};

inline void MidiModFilterTrigBase::set_trig_mode(int mode)
{
	_trig_mode.store(mode, std::memory_order_relaxed);
	do_set_trig_mode(mode);
}

}  // namespace mppi
