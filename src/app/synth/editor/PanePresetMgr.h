#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PresetAllListener.h"
#include "synth/editor/PresetMemListener.h"
#include "synth/editor/PresetNameTbListener.h"
#include "synth/editor/PresetNumberListener.h"
#include "synth/editor/PresetScopeListener.h"
#include "synth/editor/PresetSelectorListener.h"
#include "synth/presets/PresetStLdFilter.h"
#include "synth/editor/PresetTimeDisplayListener.h"
#include "synth/editor/PresetTimeFaderListener.h"

#include "basic/DynArray.h"

#include <string>
#include <vector>

namespace mppi
{
class PresetStLdData;
class PresetStLdMgr;
}

namespace pengui
{
class ControlInterface;
class FlipFlop;
class PushButton;
class TextBox;
}

// The preset pane's listeners, one per kind of control, and the toolkit
// through which they reach each other and the editor's preset objects.
// Whatever panel owns the controls hands them over once with
// connect_controls, after init. Main thread.
class PanePresetMgr : public GuiPart
{
public:
	explicit PanePresetMgr(int nbr_presets);
	~PanePresetMgr() override = default;

	// Throws std::bad_cast when the editor's DSP part is not the
	// synthesizer's.
	void init(JxvGuiHostInterface& gui, mppi::PresetStLdMgr& stld_mgr, mppi::PresetStLdData& stld_data);

	// slot_ctrl_arr: one control per preset. Replaces every listener of the
	// controls; leaves the transition time at 0 and the fader at its start.
	void connect_controls(pengui::ControlInterface* const slot_ctrl_arr[], pengui::FlipFlop& mem_ctrl,
	                      pengui::FlipFlop& scope_ctrl, pengui::ControlInterface& all_ctrl,
	                      pengui::ControlInterface& fader_ctrl, pengui::TextBox& time_tb,
	                      pengui::TextBox& name_tb, pengui::PushButton& menu_ctrl);

	// The name box shows the name of the program playing: when the editor
	// opens, before any preset key was pressed.
	void show_cur_program_name();
	// And when the program playing changes elsewhere (the host selects
	// one): called at the editor's ticks, it shows the new name once.
	void follow_program_name();
	// The key of the host's current program is lit, and only it: called at
	// the editor's ticks, it follows a program the host selects or brings
	// back with a song, and the key lights show it as after a preset key.
	void follow_cur_program();

	void set_nbr_decimal_digits_for_trans_time(int nbr);
	void set_digits_width_for_trans_time(int width, bool right_align_flag);
	int get_nbr_presets() const;

	JxvPresetPaneToolkit& use_toolkit() { return _toolkit; }
	PresetStLdFilter& use_stld_filter() { return _stld_filter; }

private:
	PresetMemListener _mem_listener;
	PresetScopeListener _scope_listener;
	PresetAllListener _all_listener;
	PresetSelectorListener _sel_listener { _mem_listener };
	basic::DynArray<PresetNumberListener> _number_listener_arr;
	PresetNameTbListener _name_tb_listener;
	PresetTimeDisplayListener _time_display_listener;
	PresetTimeFaderListener _time_fader_listener;
	JxvPresetPaneToolkit _toolkit;
	PresetStLdFilter _stld_filter;
	pengui::TextBox* _name_tb_ptr = nullptr;
	// The slot controls that are push buttons, by slot (null for the others).
	std::vector<pengui::PushButton*> _slot_button_arr;
	// The slot whose key is lit, -1 before the first tick.
	int _lit_slot = -1;
	// The program name last seen at the DSP part.
	std::string _seen_name;
};
