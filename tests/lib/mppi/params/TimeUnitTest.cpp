/*
 * Checks how durations in seconds are converted, printed and scanned as seconds, milliseconds or
 * beats, where beats depend on the tempo. The length given to the print functions counts
 * characters without the terminator, so a buffer needs one byte more. Two helpers print into
 * larger, prefilled buffers and verify that nothing behind that byte changed. The tables use 120
 * beats per minute, which makes a beat half a second.
 */
#include "mppi/params/TimeUnit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace mppi;

namespace
{

// Prints into a guarded buffer of len + 1 bytes and checks nothing past it moved.
std::string beats_txt(double beats, int len)
{
	char buf_0[64];
	std::memset(buf_0, 'X', sizeof(buf_0));
	TimeUnit::print_beat_fraction(buf_0, beats, len);
	for (int i = len + 1; i < int(sizeof(buf_0)); ++i)
	{
		EXPECT_EQ('X', buf_0[i]) << "written past the buffer for " << beats;
	}
	// Building the string reads up to the first zero, so this relies on the print writing a
	// terminator even when len is 0.
	return buf_0;
}

std::string time_txt(TimeUnit const& tu, double sec, int len)
{
	char buf_0[64];
	std::memset(buf_0, 'X', sizeof(buf_0));
	tu.print_time(buf_0, sec, len);
	for (int i = len + 1; i < int(sizeof(buf_0)); ++i)
	{
		EXPECT_EQ('X', buf_0[i]) << "written past the buffer for " << sec;
	}
	return buf_0;
}

TimeUnit make_unit(TimeUnit::UnitType unit, double tempo = 120.0)
{
	TimeUnit tu;
	tu.set_unit(unit);
	tu.set_tempo(tempo);
	return tu;
}

}  // namespace

TEST(TimeUnit, defaults_and_conversions)
{
	TimeUnit tu;
	EXPECT_EQ(TimeUnit::UnitType_MS, tu.get_unit());
	EXPECT_EQ(120.0, tu.get_tempo());
	EXPECT_STREQ("ms", tu.get_unit_txt_0());
	// A beat lasts 60 / 120 = 0.5 s, so 1 s is 2 beats and half a beat is 0.25 s.
	EXPECT_DOUBLE_EQ(2.0, tu.convert_time_to_beats(1.0));
	EXPECT_DOUBLE_EQ(0.25, tu.convert_beats_to_time(0.5));
	EXPECT_DOUBLE_EQ(1500.0, tu.convert_time(1.5));
	tu.set_unit(TimeUnit::UnitType_BEAT);
	EXPECT_STREQ("beat", tu.get_unit_txt_0());
	EXPECT_DOUBLE_EQ(3.0, tu.convert_time(1.5));
	tu.set_unit(TimeUnit::UnitType_S);
	EXPECT_STREQ("s", tu.get_unit_txt_0());
	EXPECT_DOUBLE_EQ(1.5, tu.convert_time(1.5));

	// The copy has its own tempo and unit: changing the source afterwards leaves it at 120.
	TimeUnit copy(tu);
	tu.set_tempo(90.0);
	EXPECT_EQ(120.0, copy.get_tempo());
	EXPECT_EQ(TimeUnit::UnitType_S, copy.get_unit());
}

TEST(TimeUnit, beat_fractions_in_six_characters)
{
	struct Case { double beats; const char* txt; };
	// The nearest simple fraction is shown, so 0.999 rounds up to a whole 1 and 0.0001 down to 0.
	// "123 1/2" would take 7 characters, so only the whole part of 123.5 stays.
	const Case cases[] = {
		{ 1.5, "1 1/2" }, { 0.3333, "1/3" }, { 0.7, "7/10" }, { 0.25, "1/4" }, { 0.0625, "1/16" },
		{ 0.01, "1/96" }, { 3.75, "3 3/4" }, { 12.5, "12 1/2" }, { 2.0, "2" }, { 0.999, "1" },
		{ 0.0, "0" }, { 0.0001, "0" }, { 123.5, "123" }, { 1.0 / 3.0, "1/3" }, { 2.0 / 3.0, "2/3" },
		{ 0.125, "1/8" }, { 1.0, "1" }, { 999999.5, "" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.txt, beats_txt(c.beats, 6)) << c.beats;
	}
}

TEST(TimeUnit, beat_fractions_with_little_room)
{
	struct Case { double beats; int len; const char* txt; };
	// "1/2" needs 3 characters and has no whole part to fall back on, so 2 give an empty text,
	// while 3.5 in 3 keeps its "3". With one character the text is empty even for 2.0.
	const Case cases[] = {
		{ 0.5, 2, "" }, { 0.5, 1, "" }, { 0.5, 0, "" }, { 0.7, 4, "7/10" }, { 0.5, 3, "1/2" },
		{ 3.5, 3, "3" }, { 3.5, 1, "" }, { 2.0, 1, "" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.txt, beats_txt(c.beats, c.len)) << c.beats << " in " << c.len;
	}
}

TEST(TimeUnit, wild_beat_values_stay_in_the_buffer)
{
	// Huge, negative and NaN values have no prescribed text; only the length limit must hold.
	for (double beats : { 1e300, -1e300, -0.5, std::numeric_limits<double>::quiet_NaN() })
	{
		const std::string txt = beats_txt(beats, 6);
		EXPECT_LE(txt.size(), 6u) << beats;
	}
}

TEST(TimeUnit, print_time_in_each_unit)
{
	struct Case { TimeUnit::UnitType unit; double sec; int len; const char* txt; };
	// For beats, 0.75 s at 120 is 1.5 beats, hence "1 1/2". In milliseconds a shorter length costs
	// decimals: 250.00 becomes 250.0.
	const Case cases[] = {
		{ TimeUnit::UnitType_S, 1.0, 6, "1.0000" },
		{ TimeUnit::UnitType_S, 2.5, 6, "2.5000" },
		{ TimeUnit::UnitType_S, 0.1, 6, "0.1000" },
		{ TimeUnit::UnitType_MS, 0.25, 6, "250.00" },
		{ TimeUnit::UnitType_MS, 0.25, 5, "250.0" },
		{ TimeUnit::UnitType_MS, 0.25, 0, "" },
		{ TimeUnit::UnitType_BEAT, 0.75, 6, "1 1/2" },
		{ TimeUnit::UnitType_BEAT, 0.125, 6, "1/4" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.txt, time_txt(make_unit(c.unit), c.sec, c.len)) << c.sec;
	}
}

TEST(TimeUnit, scan_time_by_text_and_unit)
{
	struct Case { TimeUnit::UnitType unit; const char* txt; bool ok; double sec; };
	// "1 1/2" is 1.5 beats x 0.5 s = 0.75 s. Two numbers without a slash are read as a fraction,
	// so "1 2" is half a beat, or 0.25 s. Zero denominators and negative values are refused.
	const Case cases[] = {
		// Beats at 120 bpm.
		{ TimeUnit::UnitType_BEAT, "1 1/2", true, 0.75 },
		{ TimeUnit::UnitType_BEAT, "3/4", true, 0.375 },
		{ TimeUnit::UnitType_BEAT, "1 2", true, 0.25 },
		{ TimeUnit::UnitType_BEAT, "2", true, 1.0 },
		{ TimeUnit::UnitType_BEAT, "1/0", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "1 1/0", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "-1", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "1 -1/2", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "x", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "nan", false, 0.0 },
		// The text's own unit wins.
		{ TimeUnit::UnitType_BEAT, "250ms", true, 0.25 },
		{ TimeUnit::UnitType_S, "250 MS", true, 0.25 },
		{ TimeUnit::UnitType_MS, "1.5s", true, 1.5 },
		{ TimeUnit::UnitType_S, "", false, 0.0 },
		{ TimeUnit::UnitType_BEAT, "", false, 0.0 },
		{ TimeUnit::UnitType_MS, "20", true, 0.02 },
		{ TimeUnit::UnitType_S, "20", true, 20.0 },
		{ TimeUnit::UnitType_S, "-2", false, 0.0 },
		{ TimeUnit::UnitType_MS, "-2 ms", false, 0.0 },
		{ TimeUnit::UnitType_S, "inf s", false, 0.0 },
		// A beat text is read as beats whatever the unit, not as seconds.
		{ TimeUnit::UnitType_S, "2 beats", true, 1.0 },
		{ TimeUnit::UnitType_MS, "1 1/2 Beat", true, 0.75 },
	};
	for (auto const& c : cases)
	{
		// Starts false, so an accepted text has to set it; scan_time writes the flag both ways.
		bool ok = false;
		const double sec = make_unit(c.unit).scan_time(c.txt, ok);
		EXPECT_EQ(c.ok, ok) << "'" << c.txt << "'";
		if (c.ok)
		{
			EXPECT_NEAR(c.sec, sec, 1e-12) << "'" << c.txt << "'";
		}
	}
}

TEST(TimeUnit, unit_parsers_only_clear_ok_and_follow_the_tempo)
{
	const TimeUnit tu = make_unit(TimeUnit::UnitType_BEAT, 60.0);
	bool ok = false;
	// The parse succeeds, yet ok stays false: a caller of the unit parsers has to set it to true
	// beforehand. At 60 beats per minute a beat lasts 1 s.
	EXPECT_DOUBLE_EQ(1.5, tu.scan_time_beats("1 1/2", ok));
	EXPECT_FALSE(ok);
	ok = true;
	EXPECT_DOUBLE_EQ(0.5, tu.scan_time_ms("500", ok));
	EXPECT_TRUE(ok);
	tu.scan_time_s("none", ok);
	EXPECT_FALSE(ok);
}
