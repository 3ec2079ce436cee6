#pragma once

namespace mppi
{

// Held notes as seen by a MIDI consumer, with the note it currently follows.
class KeyboardStateInterface
{
public:
	virtual ~KeyboardStateInterface() = default;

	virtual void note_on(int note) = 0;
	virtual void note_off(int note) = 0;
	virtual void all_notes_off() = 0;
	virtual int get_cur_note_on() const = 0;
};

}  // namespace mppi
