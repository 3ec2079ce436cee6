/*
 * Handles the events of a slot button: the load or store first, then the name box.
 */
#include "synth/editor/PresetNumberListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/PresetStLdMgr.h"
#include "pengui/TextBox.h"

void PresetNumberListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (! is_slot(_preset_nbr))
	{
		return;
	}
	if (code == 0)
	{
		load_or_store_slot(_preset_nbr);
	}
	// Codes other than 0 get here too and only refresh the name.
	if (_name_tb_ptr != nullptr)
	{
		// Read after the store, so it shows the name the slot has now.
		_name_tb_ptr->set_text((*use_pane_toolkit().use_stld_mgr()->use_bank_man()) [_preset_nbr].get_name());
		_name_tb_ptr->refresh_display();
	}
}
