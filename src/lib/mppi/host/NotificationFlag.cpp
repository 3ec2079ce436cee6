/*
 * Stores the new state before the hook runs, so whoever do_set tells already sees the flag raised.
 */
#include "mppi/host/NotificationFlag.h"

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

}  // namespace mppi
