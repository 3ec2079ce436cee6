/*
 * Checks how the parameters of a MIDI connection turn plain values into the 0 to 1 range and back,
 * and into text and back. Each parameter is tried at its limits, beyond them and with text that
 * must be refused. The last test feeds randomly damaged text to the two scanners and accepts
 * either a refusal or a value inside the range.
 */
#include "mppi/midi/MPCPresetConf.h"
#include "mppi/midi/ParamMPCCurve.h"
#include "mppi/midi/ParamMPCMidiSrc.h"
#include "mppi/midi/ParamMPCPresetNbr.h"
#include "mppi/midi/ParamMPCSensibility.h"

#include "lib/mppi/support/ParamText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace mppi;
using plx_test::name_of;

namespace
{

// A negative parameter number ends an entry list, so this preset has no connections.
const MPCPresetEntry NO_PRESET[] = { { -1, 0, 0, 0.0 } };
// The null pair ends the list. The six names get the numbers 0 to 5.
const MPCPresetConf::ConfData SIX[] = {
	{ NO_PRESET, "MIDI standard" }, { NO_PRESET, "tuned filters" }, { NO_PRESET, "tuned filters octave" },
	{ NO_PRESET, "layered per note" }, { NO_PRESET, "layer per octave" }, { NO_PRESET, "Nothing Connected" },
	{ nullptr, nullptr }
};

std::string print(NormalizedParamInterface const& p, double val)
{
	// Printing needs the value to be set first, so the caller's parameter is changed in spite of
	// the const reference. The object passed must not itself be const.
	NormalizedParamInterface& q = const_cast<NormalizedParamInterface&>(p);
	q.set_val(val);
	char buf[64];
	q.print_val(buf, sizeof(buf));
	return buf;
}

TEST(MPCParamDesc, SourceAndCurveRoundTripTheirIntegers)
{
	ParamMPCMidiSrc src;
	ParamMPCCurve curve;
	EXPECT_EQ("Midi Src", name_of(src));
	EXPECT_EQ("Midi Curve", name_of(curve));
	EXPECT_FLOAT_EQ(0.0f, src.normalize_val(-1));
	EXPECT_FLOAT_EQ(1.0f, src.normalize_val(20));
	EXPECT_FLOAT_EQ(1.0f, curve.normalize_val(25));
	// Half of 25 is 12.5, and denormalising rounds it to the whole number 13.
	EXPECT_EQ(13.0, curve.denormalize_val(0.5f));
	for (int v = -1; v <= 20; ++v)
	{
		EXPECT_EQ(double(v), src.denormalize_val(src.normalize_val(v))) << v;
	}
	for (int v = 0; v <= 25; ++v)
	{
		EXPECT_EQ(double(v), curve.denormalize_val(curve.normalize_val(v))) << v;
	}
	// The source number has no text form here: it prints as nothing and a typed "6" is refused.
	EXPECT_EQ("", print(src, 6));
	bool ok = false;
	src.scan_val("6", ok);
	EXPECT_FALSE(ok);
}

TEST(MPCParamDesc, SensitivityIsLogarithmicAndPrintsPercent)
{
	ParamMPCSensibility s;
	char unit[8];
	s.get_unit(unit, sizeof(unit));
	EXPECT_STREQ("%", unit);
	// Zero sits in the middle and the ends are -4 and 4. A linear scale would put 1.0 at 0.625;
	// the logarithmic one puts it at 0.876, which leaves more travel for small values.
	const struct { double v; float n; } cases[] = { { 0.0, 0.5f }, { 4.0, 1.0f }, { -4.0, 0.0f }, { 1.0, 0.87605f } };
	for (auto const& c : cases)
	{
		EXPECT_NEAR(c.n, s.normalize_val(c.v), 1e-5) << c.v;
		EXPECT_NEAR(c.v, s.denormalize_val(s.normalize_val(c.v)), 1e-5) << c.v;
	}
	EXPECT_EQ("+100.00", print(s, 1.0));
	EXPECT_EQ("-37.50", print(s, -0.375));
	// Text is read as percent and clamped: "1000" means 10.0 and becomes 4.0.
	const struct { const char* txt; double v; } scans[] = { { "1000", 4.0 }, { "-37.5", -0.375 }, { "-1e9", -4.0 } };
	for (auto const& c : scans)
	{
		bool ok = false;
		EXPECT_DOUBLE_EQ(c.v, s.scan_val(c.txt, ok)) << c.txt;
		EXPECT_TRUE(ok) << c.txt;
	}
	// "nan" reads as a number in the C library, so it has to be refused explicitly.
	for (const char* bad : { "", "abc", "nan" })
	{
		bool ok = false;
		s.scan_val(bad, ok);
		EXPECT_FALSE(ok) << bad;
	}
}

TEST(MPCParamDesc, PresetNumberNamesAndScans)
{
	const MPCPresetConf conf(SIX);
	ParamMPCPresetNbr p(conf);
	EXPECT_EQ("Midi Preset", name_of(p));
	EXPECT_EQ(5, p.get_max_preset_nbr());
	EXPECT_FLOAT_EQ(0.0f, p.normalize_val(-1));
	EXPECT_FLOAT_EQ(1.0f, p.normalize_val(5));
	for (int v = -1; v <= 5; ++v)
	{
		EXPECT_EQ(double(v), p.denormalize_val(p.normalize_val(v))) << v;
	}
	EXPECT_EQ("MIDI standard", print(p, 0));
	EXPECT_EQ("Custom", print(p, -1));
	EXPECT_EQ("Nothing Connected", print(p, 9));
	EXPECT_EQ("Custom", print(p, -7));

	// A name is searched inside the typed text and the lowest match wins: "tuned filters octave"
	// contains "tuned filters", hence 1. Typed numbers are clamped to 0 to 5, so "-3" gives 0 and
	// just the word "Custom", in any case, gives -1.
	const struct { const char* txt; double v; } scans[] = {
		{ "tuned filters octave", 1 }, { "CUSTOM", -1 }, { "9", 5 }, { "-3", 0 },
		{ "my layer per octave", 4 }, { "99999999999999999999999", 5 }
	};
	for (auto const& c : scans)
	{
		bool ok = false;
		EXPECT_EQ(c.v, p.scan_val(c.txt, ok)) << c.txt;
		EXPECT_TRUE(ok) << c.txt;
	}
	for (const char* bad : { "", "none of these" })
	{
		bool ok = false;
		p.scan_val(bad, ok);
		EXPECT_FALSE(ok) << bad;
	}
}

// Typed texts, damaged at random: whatever parses lands in the range.
TEST(MPCParamDesc, SeededMutationsOfTypedTexts)
{
	const MPCPresetConf conf(SIX);
	const ParamMPCPresetNbr preset(conf);
	const ParamMPCSensibility sens;
	const char* const seeds[] = { "tuned filters", "Custom", "-37.5", "1e3", "5", "layer per octave" };
	const std::string alphabet = "0123456789+-.eE %abcdefghijklmnopqrstuvwxyzNAIF\xff";
	std::mt19937 gen(3211);
	for (int n = 0; n < 2000; ++n)
	{
		std::string txt = seeds[gen() % 6];
		// The limit is drawn again at each check, so a text gets between one and four edits.
		for (int e = 0; e < 1 + int(gen() % 4); ++e)
		{
			const size_t pos = txt.empty() ? 0 : gen() % (txt.size() + 1);
			if (gen() % 2 == 0 || txt.empty())
			{
				txt.insert(pos, 1, alphabet[gen() % alphabet.size()]);
			}
			else
			{
				// pos may equal the size, which is valid for inserting but not for erasing.
				txt.erase(std::min(pos, txt.size() - 1), 1);
			}
		}
		bool ok = false;
		const double p = preset.scan_val(txt.c_str(), ok);
		if (ok)
		{
			EXPECT_TRUE(p >= -1 && p <= 5 && p == double(int(p))) << txt;
		}
		ok = false;
		const double v = sens.scan_val(txt.c_str(), ok);
		if (ok)
		{
			EXPECT_TRUE(v >= -4.0 && v <= 4.0) << txt;
		}
	}
}

}  // namespace
