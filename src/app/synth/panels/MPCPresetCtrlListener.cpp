/*
 * Keeps the preset menu, the preset box and the parameter in step. build_menu fills one item per
 * preset, each with a listener that calls back select_preset; that sends the choice as a command
 * and shows it. Changes coming from elsewhere enter by change_num_val, which only shows them and
 * sends nothing back.
 */
#include "synth/panels/MPCPresetCtrlListener.h"

#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/hidden/HPGuiCmdInterface.h"
#include "mppi/midi/MPCPresetConf.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

MPCPresetCtrlListener::MPCPresetCtrlListener(mppi::MPCPresetConf const& conf)
:	_menu("MIDI Preset")
,	_title("MIDI Preset")
,	_item_arr(size_t(conf.count_presets() + 1))
,	_nbr_presets(conf.count_presets())
{
}

void MPCPresetCtrlListener::build_menu()
{
	_menu.clear();
	_menu.push_back(_title);
	for (int k = 0; k <= _nbr_presets; ++k)
	{
		Item& item = _item_arr [size_t(k)];
		// Menu position 0 is preset -1, "Custom", and position 1 is preset 0, hence the one extra
		// element in the item array.
		int const preset = k - 1;
		if (preset < 0)
		{
			item._item.set_label("Custom");
		}
		else if (get_param_index() >= 0)
		{
			// Names are printed into 32 characters plus the terminator; without a parameter the
			// label stays as it was.
			char txt [32 + 1] = {};
			use_param().print_val(txt, sizeof(txt), double(preset));
			item._item.set_label(txt);
		}
		item._item.set_check(false);
		item._listener.init(*this, preset);
		item._item.set_listener(item._listener);
		_menu.push_back(item._item);
	}
}

void MPCPresetCtrlListener::show_preset(int preset)
{
	for (Item& item : _item_arr)
	{
		item._item.set_check(item._listener.get_preset() == preset);
	}
	if (_display_ptr != nullptr && get_param_index() >= 0)
	{
		char txt [128] = {};
		use_param().print_val(txt, sizeof(txt), double(preset));
		_display_ptr->set_text(txt);
	}
}

double MPCPresetCtrlListener::change_num_val(double val, int /*priority*/)
{
	show_preset(mpc_round_plain(*this, val, -1));
	return val;
}

void MPCPresetCtrlListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == 0)
	{
		mpc_popup(use_ci(), _menu);
	}
}

void MPCPresetCtrlListener::select_preset(int preset)
{
	if (get_param_index() < 0)
	{
		return;
	}
	// The command object takes the normalized value, not the preset number.
	get_cmd().set_param(get_param_index(), use_param().normalize_val(double(preset)));
	show_preset(preset);
}
