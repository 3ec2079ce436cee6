/*
 * Hands the item's source number to the owner; without an owner, choosing it does nothing.
 */
#include "synth/panels/MPCSrcMenuListener.h"

#include "synth/panels/MPCSrcCtrlListener.h"

void MPCSrcMenuListener::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->select_src(_src);
	}
}
