#pragma once

#include "synth/panels/MPCPresetMenuListener.h"

#include "mppi/hidden/HPListenerBase.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

#include <vector>

namespace mppi
{
class MPCPresetConf;
}

namespace pengui
{
class TextBox;
}

// The MIDI preset button: a click pops up the "MIDI Preset" menu, "Custom"
// then one item per preset of the configuration; the preset chosen, or
// changed from anywhere, is checked and named in the preset box.
class MPCPresetCtrlListener : public mppi::HPListenerBase
{
public:
	explicit MPCPresetCtrlListener(mppi::MPCPresetConf const& conf);
	~MPCPresetCtrlListener() override = default;
	MPCPresetCtrlListener(MPCPresetCtrlListener const&) = delete;
	MPCPresetCtrlListener& operator=(MPCPresetCtrlListener const&) = delete;

	void set_display(pengui::TextBox& tb) { _display_ptr = &tb; }
	// Needs the parameter: after associate_param.
	void build_menu();
	double change_num_val(double val, int priority) override;
	void send_custom_event(long code, void* data_ptr) override;
	// Sends the preset (-1: "Custom") through the command object and shows it.
	void select_preset(int preset);

	int get_nbr_presets() const { return _nbr_presets; }
	pengui::MenuList& use_menu() { return _menu; }

private:
	struct Item
	{
		pengui::MenuItem _item;
		MPCPresetMenuListener _listener;
	};

	void show_preset(int preset);

	pengui::TextBox* _display_ptr = nullptr;
	pengui::MenuList _menu;
	pengui::MenuDelimiter _title;
	std::vector<Item> _item_arr;
	int _nbr_presets;
};
