/*
 * Runs a popup menu of the bank's slots for one control. A custom event with code 0 closes the
 * current menu, rebuilds the list and sends it to the control; the chosen entry then comes back
 * through its own action to load_or_store, which passes the slot to the base class and refreshes
 * the name box. The memory listener is read for its mode, which sets the title.
 */
#include "synth/editor/PresetSelectorListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PresetMemListener.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/PresetStLdMgr.h"
#include "pengui/ControlInterface.h"
#include "pengui/MenuRequest.h"
#include "pengui/MenuStop.h"
#include "pengui/TextBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

PresetSelectorListener::PresetSelectorListener(PresetMemListener& mem_listener)
:	_mem_listener(mem_listener)
{
}

void PresetSelectorListener::load_or_store(int preset_nbr)
{
	// This check has to come first, since the same number indexes the bank below.
	if (! is_slot(preset_nbr))
	{
		return;
	}
	load_or_store_slot(preset_nbr);
	if (_name_tb_ptr != nullptr)
	{
		// Read from the bank after the operation, so the box shows the name the slot holds by
		// then.
		_name_tb_ptr->set_text((*use_pane_toolkit().use_stld_mgr()->use_bank_man()) [preset_nbr].get_name());
		_name_tb_ptr->refresh_display();
	}
}

// The items are rebuilt only when the number of presets changes: the menu
// keeps pointers to them.
void PresetSelectorListener::build_menu()
{
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	mppi::PresetStLdData const& data = *toolkit.use_stld_data();
	mppi::BankManager const& bank = *toolkit.use_stld_mgr()->use_bank_man();
	// Emptied before the array is resized, so the list holds no pointer to an item that the resize
	// moves or destroys.
	_menu.clear();
	const int cur = data.get_cur_preset_nbr();
	const bool store_flag = (_mem_listener.get_action_type() == PresetMemListener::Type_STORE);
	_delimiter.set_label(store_flag ? "Store preset" : "Load preset");
	_menu.push_back(_delimiter);

	// The smaller count keeps every index valid in the bank, and a negative one gives an empty
	// array and no loop.
	const int nbr = std::min(data.get_nbr_presets(), bank.get_nbr_prog());
	_item_arr.resize(size_t(std::max(nbr, 0)));
	for (int slot = 0; slot < nbr; ++slot)
	{
		ItemBundle& bundle = _item_arr [size_t(slot)];
		bundle._action.init(slot, *this);
		char num_0 [16];
		// Slots are counted from 1 for the user: slot 0 gives " 1 - " and slot 11 gives "12 - ".
		std::snprintf(num_0, sizeof(num_0), "%2d - ", slot + 1);
		const std::string label = std::string(num_0) + bank [slot].get_name();
		bundle._item.set_label(label.c_str());
		bundle._item.set_listener(bundle._action);
		bundle._item.set_check(slot == cur);
		_menu.push_back(bundle._item);
	}
}

void PresetSelectorListener::open_menu_and_let_user_choose_preset()
{
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (ctrl_ptr == nullptr)
	{
		return;
	}
	pengui::MenuStop stop;
	// Sent before build_menu, which changes the list and items that a menu still open could be
	// using.
	ctrl_ptr->send_message(stop);
	build_menu();
	pengui::MenuRequest request(_menu, pengui::Coord2D(0, 0));
	ctrl_ptr->send_message(request);
}

void PresetSelectorListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == 0)
	{
		open_menu_and_let_user_choose_preset();
	}
}
