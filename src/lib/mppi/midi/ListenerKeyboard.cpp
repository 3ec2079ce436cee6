/*
 * Hands the user's piano key events to the keyboard manager; other event codes have no effect.
 */
#include "mppi/midi/ListenerKeyboard.h"

#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "pengui/PianoKeyboard.h"

namespace mppi
{

void ListenerKeyboard::send_custom_event(long code, void* data_ptr)
{
	auto const* const evt_ptr = static_cast<pengui::PianoKeyboard::NoteEvent const*>(data_ptr);
	// This reads user_flag before the code is looked at, so a non-null data_ptr must point to a
	// NoteEvent whatever the code.
	if (_mgr_ptr == nullptr || evt_ptr == nullptr || !evt_ptr->user_flag)
	{
		return;
	}
	if (code == pengui::PianoKeyboard::EVENT_NOTE_ON)
	{
		_mgr_ptr->note_on_user(evt_ptr->note_code, evt_ptr->velocity);
	}
	else if (code == pengui::PianoKeyboard::EVENT_NOTE_OFF)
	{
		_mgr_ptr->note_off_user(evt_ptr->note_code);
	}
}

}  // namespace mppi
