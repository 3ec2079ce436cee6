#pragma once

#include "mppi/midi/KeyboardCore.h"

// The keys held on the monophonic channels, with the last note pressed: the
// note to return to when the sounding one is released is the highest one
// still held. Audio thread only.
class KeyboardMono
{
public:
	KeyboardMono() = default;
	virtual ~KeyboardMono() = default;

	void reset();
	// Returns the previous last note, -1 when none.
	int set_note_on(int note);
	// Returns the new last note: the highest one still held, -1 when none.
	int set_note_off(int note);
	// The highest held note, -1 when none.
	int detect_higher_note() const { return _keys.get_highest_note(); }
	int get_last_note() const { return _last_note; }
	bool is_note_on(int note) const { return _keys.is_note_on(note); }

private:
	mppi::KeyboardCore _keys;
	int _last_note = -1;
};
