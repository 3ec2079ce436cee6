/*
 * Passes the item's preset to its owner; before init it does nothing.
 */
#include "synth/panels/MPCPresetMenuListener.h"

#include "synth/panels/MPCPresetCtrlListener.h"

void MPCPresetMenuListener::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->select_preset(_preset);
	}
}
