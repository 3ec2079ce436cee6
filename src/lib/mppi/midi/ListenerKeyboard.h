#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class MidiGuiKbdMgrInterface;

// Listener of the on-screen piano: the keys the user presses and releases
// become notes of the keyboard manager. Keys lit by the manager itself are
// ignored, so a note shown is never played again.
class ListenerKeyboard : public pengui::DefaultEventListener
{
public:
	void set_gui_kbd_mgr(MidiGuiKbdMgrInterface& mgr) { _mgr_ptr = &mgr; }
	// Null before set_gui_kbd_mgr.
	MidiGuiKbdMgrInterface* use_gui_kbd_mgr() const { return _mgr_ptr; }

	// data_ptr: the piano's pengui::PianoKeyboard::NoteEvent.
	void send_custom_event(long code, void* data_ptr) override;

private:
	MidiGuiKbdMgrInterface* _mgr_ptr = nullptr;
};

}  // namespace mppi
