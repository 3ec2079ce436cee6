#pragma once

namespace mppi
{

// Note names by note number modulo 12; natural notes end with a space.
extern const char FreqUnit_notes_0[12][3];

// The frequency unit the user chose: hertz or note name (MIDI numbering, note
// 69 is 440 Hz, octave = note / 12 so 69 is "A 5"). A small value.
// print_freq takes the buffer size, terminator included.
class FreqUnit
{
public:
	enum Unit
	{
		Unit_HZ = 0,
		Unit_NOTE = 1,

		Unit_NBR_ELT
	};

	static const char* const UNIT_TXT_0[Unit_NBR_ELT];

	FreqUnit() = default;
	FreqUnit(FreqUnit const& other) = default;
	FreqUnit& operator=(FreqUnit const& other) = default;

	Unit get_unit() const { return _unit; }
	void set_unit(Unit unit) { _unit = unit; }
	const char* get_unit_txt_0() const { return UNIT_TXT_0[_unit]; }

	static double convert_hertz_to_note(double hz);
	static double convert_note_to_hertz(double note);
	// The number shown in the current unit (a fractional note number for notes).
	double convert_freq(double hz) const;

	void print_freq(char* buf, double hz, int len) const;
	static void print_freq_hz(char* buf, double hz, int len);
	// Frequencies below note 0 (about 8 Hz) print as note 0, "C 0".
	static void print_freq_nt(char* buf, double hz, int len);

	double scan_freq(const char* txt, bool& ok) const;
	// Sets ok only on success.
	static double scan_freq_hz(const char* txt, bool& ok);
	// Clears ok on failure (and answers -1), never sets it. B# is the next C;
	// flats are not read.
	static double scan_freq_nt(const char* txt, bool& ok);

private:
	Unit _unit = Unit_HZ;
};

}  // namespace mppi
