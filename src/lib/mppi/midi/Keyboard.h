#pragma once

#include "mppi/midi/KeyboardCore.h"

namespace mppi
{

// Held notes with their count and the note a monophonic consumer should
// sound. Owners that change single notes go through use_core and keep the
// count and the mono note themselves.
class Keyboard
{
public:
	Keyboard() = default;
	Keyboard(Keyboard const& other) = default;
	Keyboard& operator=(Keyboard const& other) = default;
	virtual ~Keyboard() = default;

	KeyboardCore& use_core() { return _core; }
	KeyboardCore const& use_core() const { return _core; }

	bool is_note_on(int note) const { return _core.is_note_on(note); }
	int find_lowest_note_on() const { return _core.get_lowest_note(); }
	int find_highest_note_on() const { return _core.get_highest_note(); }
	int get_active_mono_note() const { return _active_mono_note; }
	void set_active_mono_note(int note) { _active_mono_note = note; }
	int get_nbr_notes_on() const { return _nbr_notes_on; }
	void set_nbr_notes_on(int nbr) { _nbr_notes_on = nbr; }
	int count_notes_on() const;

	void all_notes_on();
	void all_notes_off();
	void cluster_on(int lo, int hi);
	// The mono note becomes the highest note still on.
	void cluster_off(int lo, int hi);
	void update_trig_count();

private:
	KeyboardCore _core;
	int _nbr_notes_on = 0;
	int _active_mono_note = -1;
};

}  // namespace mppi
