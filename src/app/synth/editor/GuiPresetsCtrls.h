#pragma once

#include "basic/DynArray.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"

#include <cstdint>

class JxvGuiHostInterface;
class PanePresetMgr;

// What every edition's preset panel is: one complete set of the preset
// pane's controls, connected to the editor preset manager's pane manager.
// The panel skins and places what its edition shows.
class GuiPresetsCtrls
{
public:
	// The pane's layout, the same in both editions: pixels relative to the
	// pane's group.
	static constexpr std::int32_t PST_CTRL_BASE_BTM_X = 8;
	static constexpr std::int32_t PST_CTRL_BASE_BTM_Y = 79;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_L_X = 16;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_R_X = 64;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_Y = 65;
	static constexpr std::int32_t PST_CTRL_X_OFFSET = 16;
	static constexpr std::int32_t ALL_CTRL_X = 54;
	static constexpr std::int32_t ALL_CTRL_Y = 52;
	static constexpr std::int32_t MEM_CTRL_X = 63;
	static constexpr std::int32_t MEM_CTRL_Y = 37;
	static constexpr std::int32_t NAME_TB_X = 11;
	static constexpr std::int32_t NAME_TB_Y = 20;
	static constexpr std::int32_t NAME_TB_W = 112;
	static constexpr std::int32_t NAME_TB_H = 10;
	static constexpr std::int32_t MENU_CTRL_X = 10;
	static constexpr std::int32_t MENU_CTRL_Y = 30;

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
	void connect_ctrls(JxvGuiHostInterface& gui);
	// The current program's name box, w by h, in the edition's colour; the
	// editor's font once there is an editor.
	static void setup_name_tb(JxvGuiHostInterface* gui_ptr, pengui::TextBox& tb, int w, int h, long color);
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
