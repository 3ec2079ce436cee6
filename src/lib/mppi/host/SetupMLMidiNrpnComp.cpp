/*
 * Keeps a menu check mark and the MIDI manager's persistent NRPN setting in step. update() copies
 * the setting to the item; a click sends the inverse of the check mark to both.
 */
#include "mppi/host/SetupMLMidiNrpnComp.h"

#include "mppi/midi/MidiMgr.h"
#include "mppi/host/SetupMgr.h"
#include "pengui/MenuItem.h"

namespace mppi
{

namespace
{

PersistentMidiSettings* use_settings(SetupMgr* mgr_ptr)
{
	MidiMgr* midi_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_midi_mgr() : nullptr;
	return (midi_ptr != nullptr) ? &midi_ptr->use_persistent_midi_settings() : nullptr;
}

}  // namespace

void SetupMLMidiNrpnComp::update()
{
	PersistentMidiSettings* settings_ptr = use_settings(use_setup_mgr());
	if (use_item() != nullptr && settings_ptr != nullptr)
	{
		use_item()->set_check(
			settings_ptr->get_nrpn_compatibility() == PersistentMidiSettings::NrpnCompatibility_SWAPPED);
	}
}

void SetupMLMidiNrpnComp::do_act()
{
	// The click trusts the check mark, not the stored setting, so update() has to run before the
	// menu is shown: a checked item leads to STANDARD, an unchecked one to SWAPPED.
	PersistentMidiSettings* settings_ptr = use_settings(use_setup_mgr());
	pengui::MenuItem* item_ptr = use_item();
	if (item_ptr == nullptr || settings_ptr == nullptr)
	{
		return;
	}
	const bool old_flag = !item_ptr->is_checked();
	settings_ptr->set_nrpn_compatibility(old_flag ? PersistentMidiSettings::NrpnCompatibility_SWAPPED
	                                              : PersistentMidiSettings::NrpnCompatibility_STANDARD);
	item_ptr->set_check(old_flag);
}

}  // namespace mppi
