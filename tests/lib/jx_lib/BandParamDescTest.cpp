/*
 * Checks how synth parameter descriptions print values, read typed text, map normalized values and
 * report names and units. Most tests walk a table whose rows carry a factory, so one loop can
 * exercise many description classes through their common base interface. Each factory builds a
 * fresh description, handing it the caller's unit objects where its class needs them. Values in
 * the tables are natural ones, such as beats, Hz or linear gain, while the texts are in display
 * units.
 */
#include "jx_lib/ParamCutoffLinkFlag.h"
#include "jx_lib/ParamCutoffLinkMode.h"
#include "jx_lib/ParamCutoffLinkVal.h"
#include "jx_lib/ParamDlyTimeLinkFlag.h"
#include "jx_lib/ParamMasterVol.h"
#include "jx_lib/ParamSerialFlag12.h"
#include "jx_lib/ParamSerialFlag34.h"
#include "jx_lib/ParamSerialFlagGlobal.h"
#include "jx_lib/ParamVoiceDistDensity.h"
#include "jx_lib/ParamVoiceDistLvl.h"
#include "jx_lib/ParamVoiceDistType.h"
#include "jx_lib/ParamVoiceDlyTime.h"
#include "jx_lib/ParamVoiceFiltCutoff.h"
#include "jx_lib/ParamVoiceFiltFatness.h"
#include "jx_lib/ParamVoiceFiltReso.h"
#include "jx_lib/ParamVoiceFiltType.h"
#include "jx_lib/ParamVoiceGain.h"
#include "jx_lib/ParamVoicePan.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using Desc = mppi::NormalizedParamInterface;
using DescPtr = std::unique_ptr<Desc>;

// Every description as the band units make it: band 2 (index 1), level 5.
struct Units
{
	// Delay and cutoff descriptions keep following these objects after init, so a Units must
	// outlive the descriptions made from it.
	mppi::TimeUnit time;
	mppi::FreqUnit freq;
};

// Serves the classes whose init takes just the three numbers. The unused Units parameter gives
// every factory the same signature, so all of them fit Maker.
template <class T>
DescPtr make_band(Units&)
{
	auto d = std::make_unique<T>();
	d->init(0, 5, 1);
	return d;
}

DescPtr make_dly(Units& u)
{
	auto d = std::make_unique<jx_lib::ParamVoiceDlyTime>();
	d->init(0, 5, 1, u.time);
	return d;
}

DescPtr make_cutoff(Units& u)
{
	auto d = std::make_unique<jx_lib::ParamVoiceFiltCutoff>();
	d->init(20480, 5, 1, u.freq);
	return d;
}

DescPtr make_filt_type(Units&)
{
	auto d = std::make_unique<jx_lib::ParamVoiceFiltType>();
	// The qualified name picks the init of the ParamNumbered base, whatever the derived class
	// declares under that name.
	d->mppi::ParamNumbered::init(4, 5, 1);
	return d;
}

// For settings that belong to no single band: init gets no band index, and their names carry no
// "B2" prefix.
template <class T>
DescPtr make_plain(Units&)
{
	auto d = std::make_unique<T>();
	d->init(0, 0);
	return d;
}

using Maker = std::function<DescPtr(Units&)>;

// Stores val in the description before printing it, so the stored and the printed value agree. The
// description keeps val afterwards. Returning a std::string copies the text out of the local
// buffer.
std::string print_of(Desc& d, double val)
{
	d.set_val(val);
	char txt_0[64];
	d.print_val(txt_0, sizeof(txt_0));
	return txt_0;
}

struct PrintCase
{
	const char* what;
	Maker make;
	double val;
	const char* txt;
};

// The time unit prints seconds at 120 beats per minute: 1 beat is 0.5 s.
TEST(BandParamDesc, prints_every_description_as_its_table_says)
{
	// Texts are compared exactly, including rounding and width. Gain 0.30653 is 20 log10(0.30653)
	// = -10.27 dB, printed "-10.3". Gain 0.0000100001 rounds to -100.0 dB, and the expected text
	// keeps only five characters, "-100.". Pan 0.004 is 0.4 percent, which rounds to 0 and prints
	// "Mid", while 0.006 rounds to 1 and prints "R 1". For the distortion type one value supplies
	// both the percentage and the name. Values outside a list must give an error text.
	const PrintCase case_arr[] =
	{
		{ "delay 1 beat in seconds", make_dly, 1, "0.500" },
		{ "cutoff below 999.5 Hz", make_cutoff, 640, "640.0" },
		{ "cutoff from 999.5 Hz", make_cutoff, 20480, "20480" },
		{ "filter type", make_filt_type, 15, "BP SVF 12dB" },
		{ "filter type last", make_filt_type, 29, "Ring Mod" },
		{ "filter type beyond", make_filt_type, 30, "### ERROR ###" },
		{ "filter type negative", make_filt_type, -1, "### ERROR ###" },
		{ "fatness", make_band<jx_lib::ParamVoiceFiltFatness>, 1, "100.0" },
		{ "resonance", make_band<jx_lib::ParamVoiceFiltReso>, 0.25, "25.0" },
		{ "distortion level cut", make_band<jx_lib::ParamVoiceDistLvl>, 1, "100.0" },
		{ "distortion density", make_band<jx_lib::ParamVoiceDistDensity>, 0.123, "12.3" },
		{ "distortion overdrive", make_band<jx_lib::ParamVoiceDistType>, 0.3, "30.0 Odrv" },
		{ "distortion punch", make_band<jx_lib::ParamVoiceDistType>, 0.5, "50.0 Pnch" },
		{ "distortion full", make_band<jx_lib::ParamVoiceDistType>, 1, "100.0 Pnch" },
		{ "distortion beyond", make_band<jx_lib::ParamVoiceDistType>, 2, "200.0 # ERROR #" },
		{ "gain silence", make_band<jx_lib::ParamVoiceGain>, 0, "-oo" },
		{ "gain 0 dB", make_band<jx_lib::ParamVoiceGain>, 1, "0.0" },
		{ "gain top", make_band<jx_lib::ParamVoiceGain>, 10, "20.0" },
		{ "gain at n 0.5", make_band<jx_lib::ParamVoiceGain>, 0.30653, "-10.3" },
		{ "gain just audible is cut", make_band<jx_lib::ParamVoiceGain>, 0.0000100001, "-100." },
		{ "pan centre", make_band<jx_lib::ParamVoicePan>, 0.004, "Mid" },
		{ "pan right", make_band<jx_lib::ParamVoicePan>, 0.006, "R 1" },
		{ "pan left", make_band<jx_lib::ParamVoicePan>, -1, "L 100" },
		{ "link off", make_plain<jx_lib::ParamCutoffLinkFlag>, 0, "Off" },
		{ "link on", make_plain<jx_lib::ParamCutoffLinkFlag>, 1, "On" },
		{ "link beyond", make_plain<jx_lib::ParamCutoffLinkFlag>, 2, "### ERROR ###" },
		{ "link negative", make_plain<jx_lib::ParamDlyTimeLinkFlag>, -1, "### ERROR ###" },
		{ "routing parallel", make_plain<jx_lib::ParamSerialFlag12>, 0, "//" },
		{ "routing serial", make_plain<jx_lib::ParamSerialFlagGlobal>, 1, "Serial" },
		{ "link mode", make_plain<jx_lib::ParamCutoffLinkMode>, 1, "Linear" },
		{ "link ratio bottom", make_plain<jx_lib::ParamCutoffLinkVal>, -1, "-100." },
		{ "link ratio middle", make_plain<jx_lib::ParamCutoffLinkVal>, 0, "0.00" },
		{ "link ratio half", make_plain<jx_lib::ParamCutoffLinkVal>, 0.5, "50.00" },
		{ "link ratio top", make_plain<jx_lib::ParamCutoffLinkVal>, 1, "100.0" },
		{ "master volume initial", make_plain<jx_lib::ParamMasterVol>, 0.5, "-6.0" },
		{ "master volume top", make_plain<jx_lib::ParamMasterVol>, 10, "20.0" },
	};
	for (auto const& c : case_arr)
	{
		// Declared before the description, so it is destroyed after it.
		Units u;
		u.time.set_unit(mppi::TimeUnit::UnitType_S);
		DescPtr d = c.make(u);
		EXPECT_EQ(print_of(*d, c.val), c.txt) << c.what;
	}
}

struct ScanCase
{
	const char* what;
	Maker make;
	const char* txt;
	// Whether the text must be accepted. When false, val is a filler and is not compared.
	bool ok;
	double val;
};

TEST(BandParamDesc, reads_typed_texts_and_limits_them_to_the_range)
{
	// Out-of-range numbers are mostly limited, not refused: "10 s" is 20 beats at 120 beats per
	// minute and becomes 4, and cutoff "5" becomes 20. A negative delay is refused, though. Gain
	// text is in dB, so "-6" gives 10^(-6/20) = 0.50119. In "L -20" the side flips the typed sign,
	// giving 0.2. Switch names match inside longer words: "None" contains "on" and reads as 1.
	// With both routing names present, as in "// serial", parallel wins. Filter types accept names
	// only, link modes names or numbers.
	const ScanCase case_arr[] =
	{
		{ "delay in seconds limited", make_dly, "10 s", true, 4 },
		{ "delay in milliseconds", make_dly, "250 ms", true, 0.5 },
		{ "delay negative", make_dly, "-1 s", false, 0 },
		{ "cutoff above", make_cutoff, "30000", true, 20480 },
		{ "cutoff below", make_cutoff, "5", true, 20 },
		{ "cutoff no number", make_cutoff, "abc", false, 0 },
		{ "filter type name", make_filt_type, "lp std 12db", true, 4 },
		{ "filter type number", make_filt_type, "12", false, 0 },
		{ "fatness negative", make_band<jx_lib::ParamVoiceFiltFatness>, "-5", true, 0 },
		{ "resonance", make_band<jx_lib::ParamVoiceFiltReso>, "40", true, 0.4 },
		{ "distortion type number", make_band<jx_lib::ParamVoiceDistType>, "30", true, 0.3 },
		{ "distortion type name", make_band<jx_lib::ParamVoiceDistType>, "Pnch", false, 0 },
		{ "gain -6 dB", make_band<jx_lib::ParamVoiceGain>, "-6", true, 0.50119 },
		{ "gain limited", make_band<jx_lib::ParamVoiceGain>, "+30", true, 10 },
		{ "gain minus silence", make_band<jx_lib::ParamVoiceGain>, "-oo", true, 0 },
		{ "gain silence", make_band<jx_lib::ParamVoiceGain>, "oo", true, 0 },
		{ "gain nothing", make_band<jx_lib::ParamVoiceGain>, "loud", false, 0 },
		{ "pan mid", make_band<jx_lib::ParamVoicePan>, "Mid", true, 0 },
		{ "pan left", make_band<jx_lib::ParamVoicePan>, "L 30", true, -0.3 },
		{ "pan right", make_band<jx_lib::ParamVoicePan>, "R30", true, 0.3 },
		{ "pan left keeps the sign", make_band<jx_lib::ParamVoicePan>, "L -20", true, 0.2 },
		{ "pan minus", make_band<jx_lib::ParamVoicePan>, "-25", true, -0.25 },
		{ "pan limited", make_band<jx_lib::ParamVoicePan>, "150", true, 1 },
		{ "pan side without number", make_band<jx_lib::ParamVoicePan>, "left", false, 0 },
		{ "link off", make_plain<jx_lib::ParamCutoffLinkFlag>, "off", true, 0 },
		{ "link on", make_plain<jx_lib::ParamCutoffLinkFlag>, "ON", true, 1 },
		{ "link offline", make_plain<jx_lib::ParamCutoffLinkFlag>, "Offline", true, 0 },
		{ "link none holds on", make_plain<jx_lib::ParamCutoffLinkFlag>, "None", true, 1 },
		{ "link neither", make_plain<jx_lib::ParamCutoffLinkFlag>, "yes", false, 0 },
		{ "routing parallel", make_plain<jx_lib::ParamSerialFlag12>, "//", true, 0 },
		{ "routing serial", make_plain<jx_lib::ParamSerialFlag34>, "serial", true, 1 },
		{ "routing both", make_plain<jx_lib::ParamSerialFlag12>, "// serial", true, 0 },
		{ "link mode name", make_plain<jx_lib::ParamCutoffLinkMode>, "linear", true, 1 },
		{ "link mode big number", make_plain<jx_lib::ParamCutoffLinkMode>, "7", true, 1 },
		{ "link mode negative", make_plain<jx_lib::ParamCutoffLinkMode>, "-3", true, 0 },
		{ "link mode nothing", make_plain<jx_lib::ParamCutoffLinkMode>, "x", false, 0 },
		{ "link ratio limited", make_plain<jx_lib::ParamCutoffLinkVal>, "250", true, 1 },
		{ "link ratio", make_plain<jx_lib::ParamCutoffLinkVal>, "-12.5", true, -0.125 },
		{ "master silence", make_plain<jx_lib::ParamMasterVol>, "-oo", true, 0 },
	};
	for (auto const& c : case_arr)
	{
		Units u;
		u.time.set_unit(mppi::TimeUnit::UnitType_S);
		DescPtr d = c.make(u);
		// Starts true, so a refused text passes only if scan_val itself writes false.
		bool ok = true;
		const double val = d->scan_val(c.txt, ok);
		EXPECT_EQ(ok, c.ok) << c.what;
		if (c.ok)
		{
			EXPECT_NEAR(val, c.val, 1e-5) << c.what;
		}
	}
}

struct LawCase
{
	const char* what;
	Maker make;
	float norm;
	double val;
};

TEST(BandParamDesc, maps_normalized_values_along_each_law_and_back)
{
	// The cutoff law spans ten octaves, 20 * 2^(10 * norm): 0.5 gives 20 * 32 = 640 and 1 gives
	// 20480. The delay law is not linear, with 0.444444 rather than 2 beats at the middle. The top
	// of the filter type range must land on 29, the last valid index, and not on 30. A switch
	// turns on at exactly 0.5.
	const LawCase case_arr[] =
	{
		{ "cutoff bottom", make_cutoff, 0, 20 },
		{ "cutoff middle", make_cutoff, 0.5f, 640 },
		{ "cutoff top", make_cutoff, 1, 20480 },
		{ "delay top", make_dly, 1, 4 },
		{ "delay middle", make_dly, 0.5f, 0.444444 },
		{ "filter type middle", make_filt_type, 0.5f, 15 },
		{ "filter type top", make_filt_type, 1, 29 },
		{ "gain silence", make_band<jx_lib::ParamVoiceGain>, 0, 0 },
		{ "gain middle", make_band<jx_lib::ParamVoiceGain>, 0.5f, 0.30653 },
		{ "gain 0 dB", make_band<jx_lib::ParamVoiceGain>, 0.66796f, 1 },
		{ "pan left", make_band<jx_lib::ParamVoicePan>, 0, -1 },
		{ "link switch below", make_plain<jx_lib::ParamCutoffLinkFlag>, 0.49f, 0 },
		{ "link switch at half", make_plain<jx_lib::ParamCutoffLinkFlag>, 0.5f, 1 },
		{ "master initial", make_plain<jx_lib::ParamMasterVol>, 0.56905f, 0.5 },
	};
	for (auto const& c : case_arr)
	{
		Units u;
		DescPtr d = c.make(u);
		// The tolerance grows with the value: about 0.41 at 20480, but 2e-5 at 0. For pan left, 1
		// + val is 0, so the result must be exactly -1. Rows need a val of at least -1 to keep the
		// tolerance from going negative.
		EXPECT_NEAR(d->denormalize_val(c.norm), c.val, 2e-5 * (1 + c.val)) << c.what;
		// Only continuous laws can be inverted. A stepped one sends many inputs to one value: 0.49
		// and 0 both give 0 on a switch, so 0.49 cannot come back.
		if (d->get_range_type() == Desc::RangeType_CONTINUOUS)
		{
			EXPECT_NEAR(d->normalize_val(c.val), c.norm, 2e-5) << c.what;
		}
	}
}

TEST(BandParamDesc, names_carry_the_band_number_and_stop_at_the_buffer_end)
{
	Units u;
	DescPtr cutoff = make_cutoff(u);
	char txt_0[64];
	cutoff->get_name(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "B2 Flt Frq");

	// Built by hand because make_cutoff fixes the band index at 1. Index 2 must show as "B3",
	// since names count bands from one.
	auto c3 = std::make_unique<jx_lib::ParamVoiceFiltCutoff>();
	c3->init(20480, 5, 2, u.freq);
	// Room for three characters and the terminating zero, so "B3 Flt Frq" must be cut to "B3 ".
	char small_0[4];
	c3->get_name(small_0, sizeof(small_0));
	EXPECT_STREQ(small_0, "B3 ");

	const std::pair<Maker, const char*> name_arr[] =
	{
		{ make_dly, "B2 Dly" }, { make_filt_type, "B2 Flt Type" },
		{ make_band<jx_lib::ParamVoiceFiltFatness>, "B2 Flt Fat" },
		{ make_band<jx_lib::ParamVoiceFiltReso>, "B2 Flt Res" },
		{ make_band<jx_lib::ParamVoiceDistType>, "B2 Dist Type" },
		{ make_band<jx_lib::ParamVoiceDistLvl>, "B2 Dist Lvl" },
		{ make_band<jx_lib::ParamVoiceDistDensity>, "B2 Dist Fat" },
		{ make_band<jx_lib::ParamVoiceGain>, "B2 Gain" }, { make_band<jx_lib::ParamVoicePan>, "B2 Pan" },
		{ make_plain<jx_lib::ParamSerialFlagGlobal>, "Band 12-34" },
		{ make_plain<jx_lib::ParamCutoffLinkMode>, "Frq Lnk Mode" },
		{ make_plain<jx_lib::ParamCutoffLinkVal>, "Frq Lnk Rat" },
		{ make_plain<jx_lib::ParamMasterVol>, "Master Vol" },
	};
	for (auto const& [make, name_0] : name_arr)
	{
		DescPtr d = make(u);
		// The buffer is reused, so a shorter name must be terminated properly or the tail of the
		// previous one would show.
		d->get_name(txt_0, sizeof(txt_0));
		EXPECT_STREQ(txt_0, name_0);
	}
}

TEST(BandParamDesc, units_follow_the_display_unit_objects)
{
	Units u;
	DescPtr dly = make_dly(u);
	DescPtr cutoff = make_cutoff(u);
	char txt_0[16];
	// Set after the description was built, which proves that it consults the shared unit object
	// and did not copy the unit at init.
	u.time.set_unit(mppi::TimeUnit::UnitType_BEAT);
	dly->get_unit(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "beat");
	u.freq.set_unit(mppi::FreqUnit::Unit_NOTE);
	cutoff->get_unit(txt_0, sizeof(txt_0));
	// In note mode the printed text is already a full note name, so the unit is empty.
	EXPECT_STREQ(txt_0, "");
	// Octaves are numbered so that 440 Hz is "A 5". Reading that text back below must return 440,
	// so printing and scanning have to share the numbering.
	EXPECT_EQ(print_of(*cutoff, 440), "A 5");
	// Starts false here, so scan_val must report success itself.
	bool ok = false;
	EXPECT_NEAR(cutoff->scan_val("A 5", ok), 440, 1e-9);
	EXPECT_TRUE(ok);
	// The level is the second argument of init.
	EXPECT_EQ(cutoff->get_automation_level(), 5);
}

}  // namespace
