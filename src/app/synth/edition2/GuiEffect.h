#pragma once

#include "synth/edition2/GuiKeyboard.h"
#include "synth/edition2/GuiPane.h"
#include "synth/edition2/GuiPart.h"

class PaneMgrInterface;

namespace edition2
{

// The centre area: the centre pane manager, and the keyboard panel below it.
// It adds no control of its own. Main thread. The keyboard goes before the
// pane manager.
class GuiEffect : public GuiPart
{
public:
	GuiEffect() = default;

	// Throws std::bad_cast when the DSP part is not the synthesizer's; the
	// pane manager is initialised by then, the keyboard panel is not.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build: the pane manager, then the keyboard.
	int build();
	void restore();
	void set_ui_level_expert(bool expert_flag);

	PaneMgrInterface& use_pane_mgr() { return _gui_pane; }
	mppi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _gui_keyboard.use_kbd_mgr(); }
	GuiPane& use_gui_pane() { return _gui_pane; }
	GuiKeyboard& use_gui_keyboard() { return _gui_keyboard; }

private:
	GuiPane _gui_pane;
	GuiKeyboard _gui_keyboard;
};

} // namespace edition2
