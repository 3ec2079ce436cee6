/*
 * Applies single notes to the keyboard and keeps the count, the mono note and the current note in
 * step with the bitmap.
 */
#include "mppi/midi/KeyboardState.h"

namespace mppi
{

void KeyboardState::note_on(int note)
{
	if (! KeyboardCore::is_note_valid(note))
	{
		return;
	}
	KeyboardCore& core = _keyboard.use_core();
	// A repeated note-on must not raise the count again; it moves the mono note but not the
	// current note.
	if (! core.is_note_on(note))
	{
		core.set_note(note, true);
		_keyboard.set_nbr_notes_on(_keyboard.get_nbr_notes_on() + 1);
		_cur_note_on = note;
	}
	_keyboard.set_active_mono_note(note);
}

void KeyboardState::note_off(int note)
{
	if (! KeyboardCore::is_note_valid(note))
	{
		return;
	}
	KeyboardCore& core = _keyboard.use_core();
	const bool was_on_flag = core.is_note_on(note);
	if (was_on_flag)
	{
		core.set_note(note, false);
		_keyboard.set_nbr_notes_on(_keyboard.get_nbr_notes_on() - 1);
	}
	// Searched after the clearing, so the released note cannot be found again.
	const int highest = core.get_highest_note();
	_keyboard.set_active_mono_note(highest);
	if (was_on_flag && note == _cur_note_on)
	{
		_cur_note_on = highest;
	}
}

void KeyboardState::all_notes_off()
{
	_keyboard.all_notes_off();
}

}  // namespace mppi
