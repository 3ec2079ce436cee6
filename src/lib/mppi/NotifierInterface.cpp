/*
 * Passes this notifier to its observer, or does nothing without one.
 */
#include "mppi/NotifierInterface.h"

#include "mppi/NotifiedInterface.h"

namespace mppi
{

void NotifierInterface::notify_observer()
{
	if (_observer_ptr != nullptr)
	{
		_observer_ptr->notify(*this);
	}
}

}  // namespace mppi
