#pragma once

#include "synth/editor/PresetSelPaneListenerBase.h"
#include "synth/editor/PresetSelectorMenuListener.h"

#include "basic/DynArray.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

namespace pengui
{
class TextBox;
}

class PresetMemListener;

// The menu button: pops up a menu of every slot, titled by the mode, with
// the current slot checked; the chosen slot is loaded or stored.
class PresetSelectorListener : public PresetSelPaneListenerBase
{
public:
	class ItemBundle
	{
	public:
		pengui::MenuItem _item;
		PresetSelectorMenuListener _action;
	};

	explicit PresetSelectorListener(PresetMemListener& mem_listener);
	~PresetSelectorListener() override = default;

	void set_preset_name_display(pengui::TextBox& tb) { _name_tb_ptr = &tb; }

	// Does nothing for a slot outside the bank.
	void load_or_store(int preset_nbr);
	void build_menu();
	void open_menu_and_let_user_choose_preset();
	pengui::MenuList& use_menu() { return _menu; }

	void send_custom_event(long code, void* data_ptr) override;

private:
	PresetMemListener& _mem_listener;
	pengui::MenuList _menu { "" };
	pengui::MenuDelimiter _delimiter;
	basic::DynArray<ItemBundle> _item_arr;
	pengui::TextBox* _name_tb_ptr = nullptr;
};
