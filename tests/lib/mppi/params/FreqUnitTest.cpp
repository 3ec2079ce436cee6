/*
 * Checks the conversion between hertz and note numbers, and the printing and reading of
 * frequencies in either unit. Tables of cases drive the text tests, with short buffers and extreme
 * or unreadable input among them. Scanned note names are judged by converting the resulting
 * frequency back to a note number, so those cases depend on the conversion tested first.
 */
#include "mppi/params/FreqUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace mppi;

namespace
{

// Prints into a buffer filled with a marker character, so that a write beyond len shows. The
// length must not exceed the 64 bytes of the buffer.
std::string freq_txt(FreqUnit::Unit unit, double hz, int len)
{
	FreqUnit fu;
	fu.set_unit(unit);
	char buf_0[64];
	std::memset(buf_0, 'X', sizeof(buf_0));
	fu.print_freq(buf_0, hz, len);
	for (int i = std::max(len, 0); i < int(sizeof(buf_0)); ++i)
	{
		EXPECT_EQ('X', buf_0[i]) << "written past the buffer for " << hz;
	}
	// The bounded length keeps this from running on if no terminator was written within len.
	return std::string(buf_0, strnlen(buf_0, size_t(std::max(len, 0))));
}

}  // namespace

TEST(FreqUnit, defaults_and_conversions)
{
	FreqUnit fu;
	EXPECT_EQ(FreqUnit::Unit_HZ, fu.get_unit());
	EXPECT_STREQ("Hz", fu.get_unit_txt_0());
	EXPECT_DOUBLE_EQ(440.0, fu.convert_freq(440.0));
	fu.set_unit(FreqUnit::Unit_NOTE);
	EXPECT_STREQ("", fu.get_unit_txt_0());
	EXPECT_NEAR(69.0, fu.convert_freq(440.0), 1e-12);
	// An octave doubles the frequency and adds 12 notes: 69 + 12 = 81.
	EXPECT_NEAR(81.0, FreqUnit::convert_hertz_to_note(880.0), 1e-12);
	EXPECT_NEAR(261.6255653, FreqUnit::convert_note_to_hertz(60.0), 1e-6);
	EXPECT_STREQ("A#", FreqUnit_notes_0[10]);
	// Natural notes are padded to two characters, which is where the space in "C 5" comes from.
	EXPECT_STREQ("C ", FreqUnit_notes_0[0]);
}

TEST(FreqUnit, print_in_hertz_and_note_names)
{
	struct Case { FreqUnit::Unit unit; double hz; int len; const char* txt; };
	// In hertz the decimals shrink as the number grows, and 999.5 already rounds up to "1000". A
	// length of 4 leaves three characters and the terminator, hence "440". Note names take the
	// nearest note: 466.16 Hz lies just below 70 and prints as "A#5", since 70 = 5 * 12 + 10.
	const Case cases[] = {
		{ FreqUnit::Unit_HZ, 440.0, 32, "440.0" },
		{ FreqUnit::Unit_HZ, 999.4, 32, "999.4" },
		{ FreqUnit::Unit_HZ, 999.5, 32, "1000" },
		{ FreqUnit::Unit_HZ, 20480.0, 32, "20480" },
		{ FreqUnit::Unit_HZ, 20.0, 32, "20.00" },
		{ FreqUnit::Unit_HZ, 440.0, 4, "440" },
		{ FreqUnit::Unit_HZ, 440.0, 1, "" },
		{ FreqUnit::Unit_HZ, 1e300, 32, "21474" },
		{ FreqUnit::Unit_HZ, -1e300, 32, "-1000" },
		{ FreqUnit::Unit_NOTE, 440.0, 32, "A 5" },
		{ FreqUnit::Unit_NOTE, 466.16, 32, "A#5" },
		{ FreqUnit::Unit_NOTE, 261.63, 32, "C 5" },
		{ FreqUnit::Unit_NOTE, 20.0, 32, "D#1" },
		{ FreqUnit::Unit_NOTE, 440.0, 3, "A " },
		// Below note 0, at 0 Hz and for nonsense: note 0, never outside the table.
		{ FreqUnit::Unit_NOTE, 8.1758, 32, "C 0" },
		{ FreqUnit::Unit_NOTE, 1.0, 32, "C 0" },
		{ FreqUnit::Unit_NOTE, 0.0, 32, "C 0" },
		{ FreqUnit::Unit_NOTE, -5.0, 32, "C 0" },
		{ FreqUnit::Unit_NOTE, std::numeric_limits<double>::quiet_NaN(), 32, "C 0" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.txt, freq_txt(c.unit, c.hz, c.len)) << c.hz << " in " << c.len;
	}
}

TEST(FreqUnit, scan_note_names)
{
	struct Case { const char* txt; bool ok; double note; };
	// The number counts octaves of 12 notes: "F#5" is 5 * 12 + 6 = 66, and "B#4" is 4 * 12 + 11 +
	// 1 = 60, the same note as C5. Octave 11 is still accepted, 12 is not.
	const Case cases[] = {
		{ "A5", true, 69 }, { "a 5", true, 69 }, { "F#5", true, 66 }, { "B#4", true, 60 }, { "C0", true, 0 },
		{ "G11", true, 139 }, { "Bb5", true, 71 }, { "  e  3 ", true, 40 },
		{ "A12", false, 0 }, { "#5", false, 0 }, { "hello", false, 0 }, { "", false, 0 }, { "A", false, 0 },
		{ "A99999999999999999999", false, 0 },
		// The digit must come within the first 15 characters.
		{ "A              5", false, 0 },
	};
	FreqUnit fu;
	fu.set_unit(FreqUnit::Unit_NOTE);
	for (auto const& c : cases)
	{
		bool ok = false;
		const double hz = fu.scan_freq(c.txt, ok);
		EXPECT_EQ(c.ok, ok) << "'" << c.txt << "'";
		if (c.ok)
		{
			EXPECT_NEAR(c.note, FreqUnit::convert_hertz_to_note(hz), 1e-9) << c.txt;
		}
		else
		{
			// A failed scan of a note returns -1, which cannot be mistaken for a frequency.
			EXPECT_EQ(-1.0, hz) << c.txt;
		}
	}
}

TEST(FreqUnit, scan_hertz_reports_failure_for_a_text_without_number)
{
	struct Case { const char* txt; bool ok; double hz; };
	const Case cases[] = {
		{ "1000", true, 1000.0 }, { " 440.5 Hz", true, 440.5 }, { "Hz", false, 0 }, { "", false, 0 },
		{ "abc", false, 0 }, { "nan", false, 0 },
	};
	FreqUnit fu;
	for (auto const& c : cases)
	{
		// Starts as the opposite of what is expected, so the scan must write the flag on success
		// and on failure alike.
		bool ok = ! c.ok;
		const double hz = fu.scan_freq(c.txt, ok);
		EXPECT_EQ(c.ok, ok) << "'" << c.txt << "'";
		if (c.ok)
		{
			EXPECT_EQ(c.hz, hz);
		}
	}
}
