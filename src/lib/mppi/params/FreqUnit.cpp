/*
 * Prints and reads frequencies as hertz or note names, the stored unit choosing the path. Note
 * conversions go through a note number in which 12 steps double the frequency. The hertz parser
 * only sets ok and the note parser only clears it, so scan_freq presets ok differently before
 * each.
 */
#include "mppi/params/FreqUnit.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/params/scan_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mppi
{

const char FreqUnit_notes_0[12][3] =
{
	"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "
};

const char* const FreqUnit::UNIT_TXT_0[Unit_NBR_ELT] = { "Hz", "" };

namespace
{

// Note names are read from the first characters only.
const int note_scan_len = 15;
const int nbr_octaves = 12;

}  // namespace

// The factors are 1 / 440 and 12 / ln 2: 880 Hz gives 12 + 69 = 81.
double FreqUnit::convert_hertz_to_note(double hz)
{
	// 69 + 12 log2(hz / 440)
	return std::log(hz * 0.0022727272727272726) * 17.312340490667562 + 69;
}

// The inverse, with ln 2 / 12 as factor: note 57 is 12 below 69, so 440 halves to 220.
double FreqUnit::convert_note_to_hertz(double note)
{
	return std::exp((note - 69) * 0.057762265046662105) * 440;
}

double FreqUnit::convert_freq(double hz) const
{
	return (_unit == Unit_NOTE) ? convert_hertz_to_note(hz) : hz;
}

void FreqUnit::print_freq(char* buf, double hz, int len) const
{
	if (_unit == Unit_NOTE)
	{
		print_freq_nt(buf, hz, len);
	}
	else
	{
		print_freq_hz(buf, hz, len);
	}
}

void FreqUnit::print_freq_hz(char* buf, double hz, int len)
{
	char txt_0[512];
	if (hz >= 999.5)
	{
		std::snprintf(txt_0, sizeof(txt_0), "%d", basic::round_int(hz));
	}
	else
	{
		std::snprintf(txt_0, sizeof(txt_0), "%f", hz);
	}
	// 440 is formatted as "440.000000" and kept as "440.0"; whole numbers keep their digits up to
	// 99999.
	txt_0[5] = '\0';
	basic::strncpy_0(buf, txt_0, len);
}

void FreqUnit::print_freq_nt(char* buf, double hz, int len)
{
	const double note = convert_hertz_to_note(hz);
	// No name below note 0 (nor for 0 Hz or NaN): the table index stays in range.
	const int n = (note >= 0) ? basic::round_int(note) : 0;
	const int octave = n / 12;
	char txt_0[64];
	// Note 69 has octave 5 and index 69 - 60 = 9, hence "A 5".
	std::snprintf(txt_0, sizeof(txt_0), "%s%d", FreqUnit_notes_0[n - 12 * octave], octave);
	basic::strncpy_0(buf, txt_0, len);
}

double FreqUnit::scan_freq(const char* txt, bool& ok) const
{
	if (_unit == Unit_NOTE)
	{
		ok = true;
		return scan_freq_nt(txt, ok);
	}
	// The hertz parser only ever sets ok: a text without a number must fail.
	ok = false;
	return scan_freq_hz(txt, ok);
}

double FreqUnit::scan_freq_hz(const char* txt, bool& ok)
{
	double hz = 0.0;
	if (! scan_number(txt, hz))
	{
		return 0.0;
	}
	ok = true;
	return hz;
}

double FreqUnit::scan_freq_nt(const char* txt, bool& ok)
{
	static const int semitone_list[7] = { 9, 11, 0, 2, 4, 5, 7 };  // A to G

	int semitone = -1;
	bool sharp_flag = false;
	int digit_pos = -1;
	for (int pos = 0; pos < note_scan_len && txt[pos] != '\0'; ++pos)
	{
		const char c = txt[pos];
		// Only the first letter from A to G counts, so "Db5" reads as D5.
		if (semitone < 0 && c >= 'A' && c <= 'G')
		{
			semitone = semitone_list[c - 'A'];
		}
		else if (semitone < 0 && c >= 'a' && c <= 'g')
		{
			semitone = semitone_list[c - 'a'];
		}
		else if (c == '#')
		{
			sharp_flag = true;
		}
		else if (digit_pos < 0 && c >= '0' && c <= '9')
		{
			digit_pos = pos;
		}
	}
	if (semitone < 0 || digit_pos < 0)
	{
		ok = false;
		return -1.0;
	}
	// strtol saturates where "%d" would overflow; both fail the range test.
	const long octave = std::strtol(txt + digit_pos, nullptr, 10);
	// Octaves 0 to 11 pass, so the highest note is B#11: 11 + 1 + 132 = 144.
	if (octave >= nbr_octaves)
	{
		ok = false;
		return -1.0;
	}
	// "C#5" gives 0 + 1 + 60 = 61.
	const int note = semitone + (sharp_flag ? 1 : 0) + 12 * int(octave);
	return convert_note_to_hertz(note);
}

}  // namespace mppi
