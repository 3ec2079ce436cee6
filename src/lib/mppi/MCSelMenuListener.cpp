/*
 * Selects the bound group when triggered; without a group nothing happens.
 */
#include "mppi/MCSelMenuListener.h"

#include "mppi/MCGroupMgr.h"

namespace mppi
{

void MCSelMenuListener::do_act()
{
	if (_group_ptr != nullptr)
	{
		_group_ptr->select();
	}
}

}  // namespace mppi
