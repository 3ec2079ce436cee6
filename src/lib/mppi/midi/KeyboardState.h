#pragma once

#include "mppi/midi/Keyboard.h"
#include "mppi/midi/KeyboardStateInterface.h"

namespace mppi
{

// Held notes plus the current note that pitch-following consumers use: the
// last note played, or after its release the highest note still held.
class KeyboardState : public KeyboardStateInterface
{
public:
	// Middle C until a note is played.
	static constexpr int DEFAULT_NOTE = 60;

	KeyboardState() = default;
	~KeyboardState() override = default;

	void note_on(int note) override;
	void note_off(int note) override;
	// The current note stays.
	void all_notes_off() override;
	int get_cur_note_on() const override { return _cur_note_on; }
	Keyboard const& use_keyboard() const { return _keyboard; }

private:
	Keyboard _keyboard;
	int _cur_note_on = DEFAULT_NOTE;
};

}  // namespace mppi
