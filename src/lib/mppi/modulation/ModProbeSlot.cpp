#include "mppi/modulation/ModProbeSlot.h"

#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModWakeFlag.h"

#include <thread>

namespace mppi
{

// The count is raised before the pointer is read and the editor reads the
// count after its store, both sequentially consistent: when the editor sees
// no tick in flight, every later tick reads the new pointer.
void ModProbeSlot::swap(ModProbeInterface* probe_ptr)
{
	ModProbeInterface* const old_ptr = _probe_ptr.exchange(probe_ptr, std::memory_order_seq_cst);
	if (probe_ptr != nullptr && _wake_ptr != nullptr)
	{
		_wake_ptr->raise();
	}
	if (old_ptr == nullptr || old_ptr == probe_ptr)
	{
		return;
	}
	while (_tick_count.load(std::memory_order_seq_cst) != 0)
	{
		std::this_thread::yield();
	}
}

void ModProbeSlot::tick_hooked(int nbr_spl, float val, float amount)
{
	_tick_count.fetch_add(1, std::memory_order_seq_cst);
	if (ModProbeInterface* const probe_ptr = _probe_ptr.load(std::memory_order_seq_cst))
	{
		probe_ptr->tick(nbr_spl, val, amount);
	}
	_tick_count.fetch_sub(1, std::memory_order_release);
}

}  // namespace mppi
