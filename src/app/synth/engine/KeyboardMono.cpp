/*
 * Tracks held keys and the last note: after pressing 60, 67 and 64, releasing 60 moves it from 64
 * to 67.
 */
#include "synth/engine/KeyboardMono.h"

void KeyboardMono::reset()
{
	_keys.reset();
	_last_note = -1;
}

int KeyboardMono::set_note_on(int note)
{
	const int prev_note = _last_note;
	_keys.set_note(note, true);
	_last_note = note;
	return prev_note;
}

int KeyboardMono::set_note_off(int note)
{
	_keys.set_note(note, false);
	_last_note = _keys.get_highest_note();
	return _last_note;
}
