/*
 * Passes itself to the observer as the sender, synchronously on the calling thread.
 */
#include "mppi/host/NotifierInterface.h"

#include "mppi/host/NotifiedInterface.h"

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
