#pragma once

#include "synth/edition2/GuiPart.h"

#include "mppi/MidiGuiKeyboardMgr.h"

namespace mppi
{
class MidiReceiverInterface;
}

namespace edition2
{

// Placeholder until the panel is built.
class GuiKeyboard : public GuiPart
{
public:
	int init(JXVarnixGui& gui, mppi::MidiReceiverInterface& /*receiver*/) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	mppi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }

private:
	mppi::MidiGuiKeyboardMgr _kbd_mgr;
};

} // namespace edition2
