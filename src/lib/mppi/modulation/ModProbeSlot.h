#pragma once

#include <atomic>

namespace mppi
{

class ModProbeInterface;
class ModWakeFlag;

// Where a display probe hangs on something the audio thread ticks. The
// editor hooks and unhooks probes; once a probe has been unhooked (or
// replaced), no tick of it is in flight any more, so the editor may destroy
// it. The audio side never waits: only the editor does, for the length of
// one tick at most.
class ModProbeSlot
{
public:
	ModProbeSlot() = default;
	ModProbeSlot(ModProbeSlot const&) = delete;
	ModProbeSlot& operator=(ModProbeSlot const&) = delete;

	// Once, before any probe comes: raised when one is hooked, since a tick
	// skipped for being at rest would not feed it.
	void set_wake(ModWakeFlag* wake_ptr) { _wake_ptr = wake_ptr; }

	// Editor thread.
	void attach(ModProbeInterface& probe) { swap(&probe); }
	void detach() { swap(nullptr); }
	ModProbeInterface* get() const { return _probe_ptr.load(std::memory_order_acquire); }

	// Audio thread. Nothing but one load while no probe is hooked.
	void tick(int nbr_spl, float val, float amount)
	{
		if (_probe_ptr.load(std::memory_order_relaxed) != nullptr)
		{
			tick_hooked(nbr_spl, val, amount);
		}
	}

	// The same with the value made by val_fn only while a probe is hooked.
	template <class F>
	void tick_by(int nbr_spl, F val_fn, float amount)
	{
		if (_probe_ptr.load(std::memory_order_relaxed) != nullptr)
		{
			tick_hooked(nbr_spl, val_fn(), amount);
		}
	}

private:
	void swap(ModProbeInterface* probe_ptr);
	void tick_hooked(int nbr_spl, float val, float amount);

	std::atomic<ModProbeInterface*> _probe_ptr { nullptr };
	ModWakeFlag* _wake_ptr = nullptr;
	// Ticks in flight; the editor waits for 0 after taking a probe away.
	std::atomic<int> _tick_count { 0 };
};

}  // namespace mppi
