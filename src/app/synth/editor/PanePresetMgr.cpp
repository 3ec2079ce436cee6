/*
 * Connects the preset pane's controls to their listeners and keeps the name box and the key lights
 * in step with the program playing. init puts the store and load objects in the toolkit, and
 * connect_controls then reads the slot count from them, so the order matters. After that the two
 * follow methods poll: each compares what the DSP part or the host reports with the value last
 * shown, and touches the controls only when they differ.
 */
#include "synth/editor/PanePresetMgr.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "mppi/host/DspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/host/HostGuiInterface.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/PresetStLdMgr.h"
#include "mppi/host/PropName.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/FlipFlop.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"

#include <cmath>
#include <typeinfo>

namespace
{

constexpr int PRIORITY_RESET = 255;

}  // namespace

PanePresetMgr::PanePresetMgr(int nbr_presets)
:	_toolkit(nbr_presets)
{
}

void PanePresetMgr::init(JxvGuiHostInterface& gui, mppi::PresetStLdMgr& stld_mgr, mppi::PresetStLdData& stld_data)
{
	// Fetched first, so that if the DSP part is the wrong one and this throws, nothing here has
	// been changed yet.
	mppi::VarnLedMgrInterface& led_mgr = gui.use_gui_dsp().use_led_mgr();
	set_gui(gui);
	_toolkit.set_stld_data(stld_data);
	_toolkit.set_stld_filter(_stld_filter);
	_toolkit.set_stld_mgr(stld_mgr);
	_toolkit.set_led_mgr(led_mgr);
	_all_listener.set_nbr_preset(stld_data.get_nbr_presets());
}

void PanePresetMgr::connect_controls(pengui::ControlInterface* const slot_ctrl_arr[], pengui::FlipFlop& mem_ctrl,
                                     pengui::FlipFlop& scope_ctrl, pengui::ControlInterface& all_ctrl,
                                     pengui::ControlInterface& fader_ctrl, pengui::TextBox& time_tb,
                                     pengui::TextBox& name_tb, pengui::PushButton& menu_ctrl)
{
	// Comes from the data given to init. slot_ctrl_arr must hold at least this many valid
	// pointers, as each one is followed unchecked.
	const int nbr = get_nbr_presets();
	// Done before the loops, because the toolkit keeps the addresses of the elements.
	_number_listener_arr.resize(size_t(nbr));
	_slot_button_arr.assign(size_t(nbr), nullptr);
	// Makes the next follow_cur_program light the new buttons as soon as the host names a slot.
	_lit_slot = -1;
	for (int slot = 0; slot < nbr; ++slot)
	{
		PresetNumberListener& listener = _number_listener_arr [size_t(slot)];
		listener.set_number(slot);
		slot_ctrl_arr [slot]->set_listener(&listener);
		listener.set_preset_name_display(name_tb);
		// A control of another type gives null, which follow_cur_program skips; the index stays
		// equal to the slot.
		_slot_button_arr [size_t(slot)] = dynamic_cast<pengui::PushButton*>(slot_ctrl_arr [slot]);
	}

	mem_ctrl.set_listener(&_mem_listener);
	scope_ctrl.set_listener(&_scope_listener);
	all_ctrl.set_listener(&_all_listener);
	time_tb.set_listener(&_time_display_listener);
	fader_ctrl.set_listener(&_time_fader_listener);
	name_tb.set_listener(&_name_tb_listener);
	menu_ctrl.set_listener(&_sel_listener);
	_sel_listener.set_preset_name_display(name_tb);
	_name_tb_ptr = &name_tb;

	_toolkit.set_time_fader_listener(_time_fader_listener);
	_toolkit.set_time_display_listener(_time_display_listener);
	_toolkit.set_scope_listener(_scope_listener);
	_toolkit.set_mem_listener(_mem_listener);
	_toolkit.set_all_listener(_all_listener);
	_toolkit.set_sel_listener(_sel_listener);
	_toolkit.set_name_tb_listener(_name_tb_listener);
	for (int slot = 0; slot < nbr; ++slot)
	{
		_toolkit.set_number_listener(slot, _number_listener_arr [size_t(slot)]);
	}

	_time_display_listener.print_time(double(_toolkit.use_stld_data()->get_transition_time()));
	fader_ctrl.set_val_auto(PresetTimeFaderListener::normalize_time(0), PRIORITY_RESET);
}

void PanePresetMgr::show_cur_program_name()
{
	mppi::DspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	// When the box or the DSP part is missing, the remembered name is left alone as well.
	if (_name_tb_ptr != nullptr && dsp_ptr != nullptr)
	{
		// Remembered as shown, so that follow_program_name does nothing until the DSP part reports
		// another name.
		_seen_name = dsp_ptr->get_program_name();
		_name_tb_ptr->set_text(_seen_name.c_str());
		_name_tb_ptr->refresh_display();
	}
}

// What else writes the box (an edit of the name, a preset key) leaves it
// alone until the playing program's name changes.
void PanePresetMgr::follow_program_name()
{
	mppi::DspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	if (dsp_ptr != nullptr && dsp_ptr->get_program_name() != _seen_name)
	{
		show_cur_program_name();
	}
}

// A key of the pane brought the program in and set the lights itself; any
// other way (the host's own list, a song reopened) sets them here.
void PanePresetMgr::follow_cur_program()
{
	mppi::PresetStLdMgr* const mgr_ptr = _toolkit.use_stld_mgr();
	mppi::HostGuiInterface* const host_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_host() : nullptr;
	if (host_ptr == nullptr)
	{
		return;
	}
	const double index = host_ptr->get_property(mppi::prop_name::CURRENT_PROGRAM);
	// The host gives the index as a double. With 8 buttons, 3.0 gives slot 3, while 8.0, -1.0 and
	// NaN give -1, which stands for no slot.
	const int slot = (std::isfinite(index) && index >= 0 && index < double(_slot_button_arr.size()))
		? int(std::lround(index)) : -1;
	if (slot == _lit_slot)
	{
		return;
	}
	// Goes through all the buttons rather than just the old and the new one, so the result does
	// not depend on how the lights stood before; with slot at -1 they all go dark.
	for (size_t k = 0; k < _slot_button_arr.size(); ++k)
	{
		if (pengui::PushButton* const pb_ptr = _slot_button_arr [k])
		{
			pb_ptr->set_lit(int(k) == slot);
		}
	}
	_lit_slot = slot;
	mppi::VarnLedMgrInterface* const led_ptr = _toolkit.use_led_mgr();
	mppi::PresetStLdData const* const data_ptr = _toolkit.use_stld_data();
	// After a press on key 3 the data says 3 and the host reports 3, so the key lights are not
	// reset a second time. If the host then selects 5, the data still says 3 and the lights are
	// reset for 5.
	if (slot >= 0 && led_ptr != nullptr && data_ptr != nullptr && data_ptr->get_cur_preset_nbr() != slot)
	{
		led_ptr->reset_async(slot);
	}
}

void PanePresetMgr::set_nbr_decimal_digits_for_trans_time(int nbr)
{
	_time_display_listener.set_nbr_decimal_digits(nbr);
}

void PanePresetMgr::set_digits_width_for_trans_time(int width, bool right_align_flag)
{
	_time_display_listener.set_digits_width(width);
	_time_display_listener.set_right_align_flag(right_align_flag);
}

int PanePresetMgr::get_nbr_presets() const
{
	mppi::PresetStLdData const* const data_ptr = _toolkit.use_stld_data();
	// 0 before init, when the toolkit has no data yet.
	return (data_ptr != nullptr) ? data_ptr->get_nbr_presets() : 0;
}
