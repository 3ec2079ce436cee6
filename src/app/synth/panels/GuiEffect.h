#pragma once

#include "synth/panels/GuiKeyboardFrolix.h"
#include "synth/editor/GuiPane.h"
#include "synth/panels/GuiPart.h"

class PaneMgrInterface;

// The centre area: the centre pane manager, and the keyboard panel below it.
// It adds no control of its own. Main thread.
//
// The keyboard panel plays into the DSP part's receiver for the editor's
// notes; its restore makes its Varnix listeners forget their links.
class GuiEffect : public GuiPart
{
public:
	GuiEffect() = default;

	// Throws std::bad_cast when the DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	void restore();
	void set_ui_level_expert(bool expert_flag);

	PaneMgrInterface& use_pane_mgr() { return _gui_pane; }
	GuiPane& use_gui_pane() { return _gui_pane; }
	GuiKeyboardFrolix& use_gui_keyboard() { return _gui_keyboard; }

private:
	GuiPane _gui_pane;
	GuiKeyboardFrolix _gui_keyboard;
};
