#pragma once

#include "basic/DynArray.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"

class JXVarnixGui;
class PanePresetMgr;

// What every edition's preset panel is: one complete set of the preset
// pane's controls, connected to the editor preset manager's pane manager.
// The panel skins and places what its edition shows.
class GuiPresetsCtrls
{
public:
	GuiPresetsCtrls(GuiPresetsCtrls const&) = delete;
	GuiPresetsCtrls& operator=(GuiPresetsCtrls const&) = delete;

	// One button per preset, then All.
	basic::DynArray<pengui::PushButton>& use_slot_buttons() { return _slot_button_arr; }
	pengui::FlipFlop& use_mem_ctrl() { return _mem_ctrl; }
	pengui::FlipFlop& use_scope_ctrl() { return _scope_ctrl; }
	pengui::Knob& use_fader() { return _fader; }
	pengui::TextBox& use_time_tb() { return _time_tb; }
	pengui::TextBox& use_name_tb() { return _name_tb; }
	pengui::PushButton& use_menu_ctrl() { return _menu_ctrl; }

protected:
	GuiPresetsCtrls() = default;
	~GuiPresetsCtrls() = default;

	// n + 1 buttons for n presets, every control handed to the pane
	// manager; the name box also becomes the browser's current-preset box.
	void connect_ctrls(JXVarnixGui& gui);
	// The current program's name box, w by h, in the edition's colour; the
	// editor's font once there is an editor.
	static void setup_name_tb(JXVarnixGui* gui_ptr, pengui::TextBox& tb, int w, int h, long color);
	// Null before connect_ctrls.
	PanePresetMgr* use_pane_mgr() const { return _pane_mgr_ptr; }

private:
	PanePresetMgr* _pane_mgr_ptr = nullptr;
	basic::DynArray<pengui::PushButton> _slot_button_arr;
	pengui::FlipFlop _mem_ctrl;
	pengui::FlipFlop _scope_ctrl;
	pengui::Knob _fader;
	pengui::TextBox _time_tb;
	pengui::TextBox _name_tb;
	pengui::PushButton _menu_ctrl;
};
