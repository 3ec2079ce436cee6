/*
 * Calls the installed hook with true on construction and false on destruction, so the flag also
 * drops when an exception leaves the block.
 */
#include "sys/ModalScope.h"

#include <atomic>

namespace sys
{

namespace
{

std::atomic<ModalScope::SetFnc> hook_g { nullptr };

void call_hook(bool flag)
{
	if (ModalScope::SetFnc fnc_ptr = hook_g.load(std::memory_order_acquire))
	{
		fnc_ptr(flag);
	}
}

}  // namespace

ModalScope::ModalScope()
{
	call_hook(true);
}

ModalScope::~ModalScope()
{
	call_hook(false);
}

void ModalScope::set_hook(SetFnc fnc_ptr)
{
	hook_g.store(fnc_ptr, std::memory_order_release);
}

}  // namespace sys
