/*
 * Forwards the entry's preset to its owner; without one, nothing happens.
 */
#include "synth/MPCPresetMenuListener.h"

#include "synth/MPCPresetCtrlListener.h"

void MPCPresetMenuListener::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->select_preset(_preset);
	}
}
