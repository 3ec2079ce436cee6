/*
 * Selects the group given to init(); before that, choosing does nothing.
 */
#include "mppi/editor/MCSelMenuListener.h"

#include "mppi/editor/MCGroupMgr.h"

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
