#pragma once

#include "synth/GuiPane.h"
#include "synth/GuiPart.h"

class PaneMgrInterface;

// The centre area: the centre pane manager, and the keyboard panel below it.
// It adds no control of its own. Main thread.
//
// The keyboard panel joins as the second member, built after the pane
// manager; its init takes the DSP part's MIDI receiver, its restore makes
// its Varnix listeners forget their links, and use_kbd_mgr hands out its
// keyboard manager.
class GuiEffect : public GuiPart
{
public:
	GuiEffect() = default;

	// Throws std::bad_cast when the DSP part is not the synthesizer's.
	int init(JXVarnixGui& gui);
	// After the window layout's build.
	int build();
	void restore();
	void set_ui_level_expert(bool expert_flag);

	PaneMgrInterface& use_pane_mgr() { return _gui_pane; }
	GuiPane& use_gui_pane() { return _gui_pane; }

private:
	GuiPane _gui_pane;
};
