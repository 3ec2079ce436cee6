/*
 * Forwards the entry's source to its owner; without one, nothing happens.
 */
#include "synth/MPCSrcMenuListener.h"

#include "synth/MPCSrcCtrlListener.h"

void MPCSrcMenuListener::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->select_src(_src);
	}
}
