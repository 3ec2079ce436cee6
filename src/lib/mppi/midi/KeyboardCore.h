#pragma once

#include <cstdint>

namespace mppi
{

// The 128 MIDI notes as bits: note n is bit n mod 8 of byte n div 8. Notes
// outside 0-127 are ignored by the setters and never on for the queries.
class KeyboardCore
{
public:
	static constexpr int NBR_NOTES = 128;
	static constexpr int NBR_BYTES = NBR_NOTES / 8;

	KeyboardCore() = default;
	KeyboardCore(KeyboardCore const& other) = default;
	KeyboardCore& operator=(KeyboardCore const& other) = default;
	virtual ~KeyboardCore() = default;

	void set_note(int note, bool on_flag);
	bool is_note_on(int note) const;
	void reset();
	void fill_all();
	// lo to hi inclusive, clipped to the note range.
	void set_cluster_on(int lo, int hi);
	void set_cluster_off(int lo, int hi);
	// -1 when no note is on.
	int get_highest_note() const;
	int get_lowest_note() const;
	bool has_pressed_key() const;
	// The lowest note on at or above note; -1 when none.
	int get_next_note_on_from(int note) const;

	static bool is_note_valid(int note) { return note >= 0 && note < NBR_NOTES; }

private:
	void set_cluster(int lo, int hi, bool on_flag);

	uint8_t _bits[NBR_BYTES] = {};
};

}  // namespace mppi
