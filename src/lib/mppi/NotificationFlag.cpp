/*
 * Latches notifications in an atomic flag, calling a hook after each write.
 */
#include "mppi/NotificationFlag.h"

namespace mppi
{

void NotificationFlag::notify(NotifierInterface& /*sender*/)
{
	set();
}

void NotificationFlag::set()
{
	_state.store(true, std::memory_order_release);
	do_set();
}

void NotificationFlag::reset()
{
	_state.store(false, std::memory_order_release);
	do_reset();
}

bool NotificationFlag::read_and_reset()
{
	// One exchange reads and clears, so a set() arriving in between is not lost.
	const bool old_state = _state.exchange(false, std::memory_order_acq_rel);
	do_reset();
	return old_state;
}

}  // namespace mppi
