#include "mppi/host/NotificationFlag.h"

#include "mppi/modulation/take_flag.h"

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
	// A plain look first: a flag not raised costs no locked instruction.
	const bool old_state = take_flag(_state);
	do_reset();
	return old_state;
}

}  // namespace mppi
