/*
 * Carries a slot number from a menu entry to the menu's owner; until init is called, choosing does
 * nothing.
 */
#include "synth/editor/PresetSelectorMenuListener.h"

#include "synth/editor/PresetSelectorListener.h"

void PresetSelectorMenuListener::init(int preset_nbr, PresetSelectorListener& owner)
{
	_preset_nbr = preset_nbr;
	_owner_ptr = &owner;
}

void PresetSelectorMenuListener::do_act()
{
	if (_owner_ptr != nullptr)
	{
		_owner_ptr->load_or_store(_preset_nbr);
	}
}
