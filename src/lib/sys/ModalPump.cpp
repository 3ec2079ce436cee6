/*
 * Runs the installed hook once per round and compares its count of closed windows with the one
 * taken at construction.
 */
#include "sys/ModalPump.h"

#include <atomic>

namespace sys
{

namespace
{

std::atomic<ModalPump::PumpFnc> pump_hook_g { nullptr };

}  // namespace

ModalPump::ModalPump()
{
	if (PumpFnc fnc_ptr = pump_hook_g.load(std::memory_order_acquire))
	{
		_closed_at_start = fnc_ptr();
	}
}

bool ModalPump::run_once()
{
	PumpFnc fnc_ptr = pump_hook_g.load(std::memory_order_acquire);
	// With no hook installed the round succeeds.
	return fnc_ptr == nullptr || fnc_ptr() == _closed_at_start;
}

void ModalPump::set_hook(PumpFnc fnc_ptr)
{
	pump_hook_g.store(fnc_ptr, std::memory_order_release);
}

}  // namespace sys
