#pragma once

#include "synth/edition2/GuiKeyboard.h"
#include "synth/edition2/GuiPane.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

// Placeholder until the centre area is built.
class GuiEffect : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	void set_ui_level_expert(bool /*expert_flag*/) {}
	PaneMgrInterface& use_pane_mgr() { return _pane_mgr; }
	GuiPane& use_gui_pane() { return _pane_mgr; }
	GuiKeyboard& use_gui_keyboard() { return _keyboard; }

private:
	GuiPane _pane_mgr;
	GuiKeyboard _keyboard;
};

} // namespace edition2
