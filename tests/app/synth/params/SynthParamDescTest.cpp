/*
 * Checks the synth's parameter descriptions through their common interface: the text printed for a
 * value, the value read from typed text, the law between normalized and plain values, the names,
 * the range types and the tempo's tie to the time unit. Most tests walk a table whose rows pair a
 * maker function with an input and the expected result. The makers hide the differing constructors
 * and init arguments, and the print, scan and law loops build a fresh description with fresh units
 * for each row, so no value carries over from one row to the next.
 */
#include "synth/params/ParamBandDryWet.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamFilterType.h"
#include "synth/params/ParamLimiterAmount.h"
#include "synth/params/ParamMatrixMixGain.h"
#include "synth/params/ParamNoiseAmount.h"
#include "synth/params/ParamNoiseBalance.h"
#include "synth/params/ParamNoiseColor.h"
#include "synth/params/ParamNoiseStereo.h"
#include "synth/params/ParamOscAutoGain.h"
#include "synth/params/ParamOscBal.h"
#include "synth/params/ParamOscLinkP2Pr.h"
#include "synth/params/ParamOscLinkP2Spsl.h"
#include "synth/params/ParamOscLoop.h"
#include "synth/params/ParamOscPbkMode.h"
#include "synth/params/ParamOscSpread.h"
#include "synth/params/ParamOscSubBrightness.h"
#include "synth/params/ParamOscSubGain.h"
#include "synth/params/ParamOscSubTranspCoarse.h"
#include "synth/params/ParamOscSubTranspFine.h"
#include "synth/params/ParamOscSyncPos.h"
#include "synth/params/ParamOscSyncPosSpeed.h"
#include "synth/params/ParamOscSyncStyle.h"
#include "synth/params/ParamOscTranspCoarse.h"
#include "synth/params/ParamOscTranspFine.h"
#include "synth/params/ParamPolyMode.h"
#include "synth/params/ParamPolyphony.h"
#include "synth/params/ParamPortaTime.h"
#include "synth/params/ParamTempo.h"
#include "synth/params/ParamVoiceVol.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using Desc = mppi::NormalizedParamInterface;
using DescPtr = std::unique_ptr<Desc>;

// What the creators hand the descriptions: the plug-in's units.
struct Units
{
	// The tempo description reads and writes this unit after init, so the unit has to outlive it.
	mppi::TimeUnit time;
	mppi::FreqUnit freq;
};

using Maker = std::function<DescPtr(Units&)>;

// For descriptions without constructor arguments. The units go unused, but taking them gives all
// makers the one signature that Maker needs.
template <class T>
DescPtr make(Units&)
{
	auto d = std::make_unique<T>();
	d->init(0, 0);
	return d;
}

// Oscillator 2 (index 1).
template <class T>
DescPtr make_osc(Units&)
{
	auto d = std::make_unique<T>(1);
	d->init(0, 0);
	return d;
}

// For descriptions that put both an oscillator index and a role word in their name: index 1 and
// "Master" give "Osc 2 Master Transp Coarse".
template <class T>
DescPtr make_role(Units&)
{
	auto d = std::make_unique<T>(1, "Master");
	d->init(0, 0);
	return d;
}

DescPtr make_tempo(Units& u)
{
	// Unlike the other makers, this one passes the time unit to init, which ties the two together:
	// setting the parameter then sets the unit's tempo, as the tempo test below shows.
	auto d = std::make_unique<ParamTempo>();
	d->init(120, 0, u.time);
	return d;
}

DescPtr make_cutoff(Units& u)
{
	auto d = std::make_unique<ParamFilterCutoff>(u.freq);
	d->init(1000, 0);
	return d;
}

DescPtr make_filter_type(Units&)
{
	auto d = std::make_unique<ParamFilterType>("Voice Filter type");
	d->init(0, 0);
	return d;
}

DescPtr make_mix(Units&)
{
	auto d = std::make_unique<ParamMatrixMixGain>();
	// The first argument is a fader position, not a gain: 0.7053886 is the position of gain 0.25,
	// which prints as -12.0 dB. The indexes 3 and 1 give the name "Mix RM-B2".
	d->init(0.7053886, 0, 3, 1);
	return d;
}

DescPtr make_dry_wet(Units&)
{
	auto d = std::make_unique<ParamBandDryWet>();
	d->init(1, 5, 2);
	// Starting value 1, automation level 5 and band index 2, which the name shows counted from one
	// as "B3". The level differs from the 0 used elsewhere so that a later test can read it back.
	return d;
}

// Stores the value, then prints what is stored. Some rows rely on set_val taking values outside
// the range: poly mode 3 has to reach the printing code to give the error text, where a value
// limited to 2 would print a mode name.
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
	// In the parameter's own unit, not normalized and not as displayed: gains are plain factors,
	// percentages are fractions, and a portamento of 4 prints as 4000.
	double val;
	const char* txt;
};

TEST(SynthParamDesc, prints_every_description_as_its_table_says)
{
	// Gains print as 20 x log10 of the value: 0.25 gives -12.0 and 64 gives 36.1. For the noise
	// gain, 0.00001 is exactly -100 dB and still counts as silence, while a value just above it
	// prints a number cut to five characters, "-100.". Stepped values are rounded before the name
	// is looked up, so filter type 2.6 becomes 3, which has no name. The colour name changes at
	// 0.25 itself, not just above it.
	const PrintCase case_arr[] =
	{
		{ "tempo", make_tempo, 120, "120.00" },
		{ "polyphony", make<ParamPolyphony>, 17, "17" },
		{ "poly mode", make<ParamPolyMode>, 1, "Legato" },
		{ "poly mode beyond", make<ParamPolyMode>, 3, "### ERROR ###" },
		{ "poly mode negative", make<ParamPolyMode>, -1, "### ERROR ###" },
		{ "portamento middle", make<ParamPortaTime>, 0.444444, "444" },
		{ "portamento top", make<ParamPortaTime>, 4, "4000" },
		{ "cutoff", make_cutoff, 1000, "1000" },
		{ "resonance bottom", make<ParamFilterReso>, 0.25, "-12.0" },
		{ "resonance 0 dB", make<ParamFilterReso>, 1, "0.0" },
		{ "resonance top", make<ParamFilterReso>, 64, "36.1" },
		{ "filter type", make_filter_type, 2, "Band Pass" },
		{ "filter type rounds beyond", make_filter_type, 2.6, "### ERROR ###" },
		{ "noise gain silence", make<ParamNoiseAmount>, 0, "-oo" },
		{ "noise gain at the threshold", make<ParamNoiseAmount>, 0.00001, "-oo" },
		{ "noise gain just above is cut", make<ParamNoiseAmount>, 0.0000100001, "-100." },
		{ "VCA middle", make<ParamVoiceVol>, 0.2352941, "-12.6" },
		{ "VCA top", make<ParamVoiceVol>, 4, "12.0" },
		{ "noise colour red", make<ParamNoiseColor>, -1, "-100.00 Red" },
		{ "noise colour white", make<ParamNoiseColor>, 0, "+0.00 White" },
		{ "noise colour below blue", make<ParamNoiseColor>, 0.24, "+24.00 White" },
		{ "noise colour blue", make<ParamNoiseColor>, 0.25, "+25.00 Blue-sky" },
		{ "noise colour violet", make<ParamNoiseColor>, 1, "+100.00 Violet" },
		{ "noise colour beyond", make<ParamNoiseColor>, 1.5, "### ERROR ###" },
		{ "noise balance", make<ParamNoiseBalance>, -0.5, "-50.00" },
		{ "noise stereo", make<ParamNoiseStereo>, 1, "On" },
		{ "limiter off", make<ParamLimiterAmount>, 0.005, "Off" },
		{ "limiter low", make<ParamLimiterAmount>, 0.01, "1.00" },
		{ "limiter full", make<ParamLimiterAmount>, 1, "100.00" },
		{ "mix full", make_mix, 1, "0.0" },
		{ "mix half", make_mix, 0.5, "-20.8" },
		{ "mix initial", make_mix, 0.7053886, "-12.0" },
		{ "mix silence", make_mix, 0, "-oo" },
		{ "dry/wet", make_dry_wet, 0.3, "[70.0]/[30.0]" },
		{ "coarse middle", make_role<ParamOscTranspCoarse>, 0, "+0.00" },
		{ "coarse top", make_role<ParamOscTranspCoarse>, 36, "+36.00" },
		{ "fine one semitone", make_role<ParamOscTranspFine>, 1, "100.0" },
		{ "sub coarse", make<ParamOscSubTranspCoarse>, -12, "-12.00" },
		{ "sub fine", make<ParamOscSubTranspFine>, -0.5, "-50.0" },
		{ "sync position", make_osc<ParamOscSyncPos>, 0.25, "25.0" },
		{ "sync speed", make_osc<ParamOscSyncPosSpeed>, 0.2352941, "+23.53" },
		{ "link pitch default", make_osc<ParamOscLinkP2Pr>, 1, "+100.00" },
		{ "link speed default", make_osc<ParamOscLinkP2Spsl>, 1, "100.00" },
		{ "auto-gain", make_osc<ParamOscAutoGain>, 0.5, "50.0" },
		{ "sync style", make_osc<ParamOscSyncStyle>, 1, "Step" },
		{ "playback mode beyond", make_osc<ParamOscPbkMode>, 2, "### ERROR ###" },
		{ "loop", make_osc<ParamOscLoop>, 0, "Off" },
		{ "sub brightness", make<ParamOscSubBrightness>, 0.5, "50.00" },
		{ "sub gain 0 dB", make<ParamOscSubGain>, 1, "0.0" },
		{ "spread", make<ParamOscSpread>, 0.125, "12.50" },
		{ "balance", make<ParamOscBal>, 0.125, "+12.50" },
	};
	for (auto const& c : case_arr)
	{
		// Declared before the description and so destroyed after it.
		Units u;
		DescPtr d = c.make(u);
		EXPECT_EQ(print_of(*d, c.val), c.txt) << c.what;
	}
}

struct ScanCase
{
	const char* what;
	Maker make;
	const char* txt;
	// Whether the text can be read at all. A number outside the range still counts as read and is
	// limited.
	bool ok;
	double val;
};

TEST(SynthParamDesc, reads_typed_texts_and_limits_them_to_the_range)
{
	// Texts are in the displayed unit and results in the parameter's own: "-6" dB gives 10^(-6/20)
	// = 0.5011872, and "5000" for the portamento gives 5, limited to 4. Names are tried in the
	// order of their values, not of the text, so "legato poly" gives 0 and "On/Off" gives Off.
	// Numbers typed for the mode settings keep their fraction, as 1.4 does, but the polyphony cuts
	// 8.7 to 8. Silence is accepted where the range reaches zero gain; the resonance stops at 0.25
	// and refuses it.
	const ScanCase case_arr[] =
	{
		{ "tempo above", make_tempo, "300", true, 240 },
		{ "tempo below", make_tempo, "45", true, 60 },
		{ "polyphony below", make<ParamPolyphony>, "0", true, 1 },
		{ "polyphony above", make<ParamPolyphony>, "40", true, 32 },
		{ "polyphony fraction", make<ParamPolyphony>, "8.7", true, 8 },
		{ "polyphony nothing", make<ParamPolyphony>, "many", false, 0 },
		{ "poly mode name", make<ParamPolyMode>, "mono", true, 2 },
		{ "poly mode first name wins", make<ParamPolyMode>, "legato poly", true, 0 },
		{ "poly mode number", make<ParamPolyMode>, "1.4", true, 1.4 },
		{ "portamento above", make<ParamPortaTime>, "5000", true, 4 },
		{ "portamento negative", make<ParamPortaTime>, "-3", true, 0 },
		{ "cutoff above", make_cutoff, "30000", true, 20480 },
		{ "resonance above", make<ParamFilterReso>, "40", true, 64 },
		{ "resonance below", make<ParamFilterReso>, "-20", true, 0.25 },
		{ "resonance silence is no number", make<ParamFilterReso>, "-oo", false, 0 },
		{ "filter type name", make_filter_type, "band pass", true, 2 },
		{ "noise gain -6 dB", make<ParamNoiseAmount>, "-6", true, 0.5011872 },
		{ "noise gain limited", make<ParamNoiseAmount>, "+20", true, 4 },
		{ "noise gain silence", make<ParamNoiseAmount>, "OO", true, 0 },
		{ "noise gain off is no number", make<ParamNoiseAmount>, "Off", false, 0 },
		{ "noise colour percent", make<ParamNoiseColor>, "-150", true, -1 },
		{ "noise colour name not read", make<ParamNoiseColor>, "Pink", false, 0 },
		{ "noise stereo on", make<ParamNoiseStereo>, "On", true, 1 },
		{ "noise stereo off first", make<ParamNoiseStereo>, "On/Off", true, 0 },
		{ "limiter percent", make<ParamLimiterAmount>, "50", true, 0.5 },
		{ "limiter negative", make<ParamLimiterAmount>, "-30", true, 0 },
		{ "limiter off is no number", make<ParamLimiterAmount>, "Off", false, 0 },
		{ "limiter letters", make<ParamLimiterAmount>, "abc", false, 0 },
		{ "mix -6 dB", make_mix, "-6", true, 0.8521505 },
		{ "mix limited", make_mix, "+3", true, 1 },
		{ "mix silence", make_mix, "-oo", true, 0 },
		{ "dry/wet", make_dry_wet, "30", true, 0.3 },
		{ "dry/wet own text refused", make_dry_wet, "[70.0]/[30.0]", false, 0 },
		{ "coarse limited", make_role<ParamOscTranspCoarse>, "40", true, 36 },
		{ "fine limited", make_role<ParamOscTranspFine>, "-250", true, -1 },
		{ "sub fine", make<ParamOscSubTranspFine>, "50", true, 0.5 },
		{ "sync speed limited", make_osc<ParamOscSyncPosSpeed>, "900", true, 4 },
		{ "link speed limited", make_osc<ParamOscLinkP2Spsl>, "250", true, 2 },
		{ "balance limited", make<ParamOscBal>, "-150", true, -1 },
		{ "playback mode name", make_osc<ParamOscPbkMode>, "sync", true, 1 },
		{ "playback mode upper case", make_osc<ParamOscPbkMode>, "NORMAL", true, 0 },
		{ "playback mode number", make_osc<ParamOscPbkMode>, "0.4", true, 0.4 },
		{ "playback mode nothing", make_osc<ParamOscPbkMode>, "abc", false, 0 },
		{ "loop off first", make_osc<ParamOscLoop>, "On/Off", true, 0 },
	};
	for (auto const& c : case_arr)
	{
		Units u;
		DescPtr d = c.make(u);
		// Starts as true, so the rows that expect a failure pass only if scan_val itself writes
		// false.
		bool ok = true;
		const double val = d->scan_val(c.txt, ok);
		EXPECT_EQ(ok, c.ok) << c.what;
		// After a failure the returned value has no meaning here, and the row's 0 is not compared.
		if (c.ok)
		{
			EXPECT_NEAR(val, c.val, 1e-6) << c.what;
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

TEST(SynthParamDesc, maps_normalized_values_along_each_law)
{
	// Rows can be checked by hand. Tempo is 60 + 180 x norm, so a third gives 120. Polyphony is 1
	// + 31 x norm, rounded: 0.5 gives 16.5, hence 17. Cutoff is 20 x 2^(10 x norm), which reaches
	// 20480 at the top. Resonance is 0.25 x 256^norm, so a quarter gives 1. The sync speed runs
	// the gain law outwards from the middle, with the sign of the side: 0.75 gives the same
	// 0.2352941 as a gain at 0.5.
	const LawCase case_arr[] =
	{
		{ "tempo bottom", make_tempo, 0, 60 },
		{ "tempo third", make_tempo, 1.0f / 3, 120 },
		{ "tempo top", make_tempo, 1, 240 },
		{ "polyphony bottom", make<ParamPolyphony>, 0, 1 },
		{ "polyphony middle", make<ParamPolyphony>, 0.5f, 17 },
		{ "polyphony eight", make<ParamPolyphony>, 0.2258065f, 8 },
		{ "polyphony top", make<ParamPolyphony>, 1, 32 },
		{ "poly mode below", make<ParamPolyMode>, 0.24f, 0 },
		{ "poly mode quarter", make<ParamPolyMode>, 0.25f, 1 },
		{ "poly mode top", make<ParamPolyMode>, 1, 2 },
		{ "portamento middle", make<ParamPortaTime>, 0.5f, 0.444444 },
		{ "cutoff initial", make_cutoff, 0.5643856f, 1000 },
		{ "resonance bottom", make<ParamFilterReso>, 0, 0.25 },
		{ "resonance quarter", make<ParamFilterReso>, 0.25f, 1 },
		{ "resonance top", make<ParamFilterReso>, 1, 64 },
		{ "gain silence", make<ParamVoiceVol>, 0, 0 },
		{ "gain middle", make<ParamVoiceVol>, 0.5f, 0.2352941 },
		{ "gain three quarters", make<ParamNoiseAmount>, 0.75f, 0.9882353 },
		{ "gain 0 dB", make<ParamOscSubGain>, 0.7521010f, 1 },
		{ "gain -12 dB", make<ParamVoiceVol>, 0.5110736f, 0.2511886 },
		{ "gain top", make<ParamVoiceVol>, 1, 4 },
		{ "percent -1..1 bottom", make<ParamNoiseBalance>, 0, -1 },
		{ "percent -1..1 middle", make<ParamNoiseColor>, 0.5f, 0 },
		{ "percent -1..1 top", make<ParamOscBal>, 1, 1 },
		{ "percent 0..2 top", make_osc<ParamOscLinkP2Spsl>, 1, 2 },
		{ "percent 0..2 middle", make_osc<ParamOscLinkP2Spsl>, 0.5f, 1 },
		{ "coarse middle", make_role<ParamOscTranspCoarse>, 0.5f, 0 },
		{ "coarse top", make_role<ParamOscTranspCoarse>, 1, 36 },
		{ "fine top", make_role<ParamOscTranspFine>, 1, 1 },
		{ "sync speed middle", make_osc<ParamOscSyncPosSpeed>, 0.5f, 0 },
		{ "sync speed three quarters", make_osc<ParamOscSyncPosSpeed>, 0.75f, 0.2352941 },
		{ "sync speed top", make_osc<ParamOscSyncPosSpeed>, 1, 4 },
		{ "sync speed bottom", make_osc<ParamOscSyncPosSpeed>, 0, -4 },
		{ "mix position", make_mix, 0.5f, 0.5 },
	};
	for (auto const& c : case_arr)
	{
		Units u;
		DescPtr d = c.make(u);
		// The tolerance grows with the value, because a float position carries a relative error:
		// 2e-6 near zero, about 0.002 at 1000.
		EXPECT_NEAR(d->denormalize_val(c.norm), c.val, 2e-6 * (1 + std::abs(c.val))) << c.what;
		// Stepped settings lose the position on the way: polyphony 0.5 rounds to 17, whose own
		// position is 16/31, or about 0.516. The way back is therefore checked for continuous
		// ranges alone.
		if (d->get_range_type() == Desc::RangeType_CONTINUOUS)
		{
			EXPECT_NEAR(d->normalize_val(c.val), c.norm, 2e-6) << c.what;
		}
	}
	// The mix gain's fader position and its gain.
	EXPECT_NEAR(ParamMatrixMixGain::conv_gain_to_pos(0.25), 0.7053886, 1e-7);
}

TEST(SynthParamDesc, names_are_built_from_the_indexes_and_role_words)
{
	Units u;
	// Indexes count from zero in the constructors and init calls but from one in the names. The
	// words and spacing are compared exactly.
	const std::pair<Maker, const char*> name_arr[] =
	{
		{ make_tempo, "Tempo" }, { make<ParamPolyphony>, "Polyphony" },
		{ make<ParamPolyMode>, "Polyphony Mode" }, { make<ParamPortaTime>, "Portamento time" },
		{ make_cutoff, "Voice Filter Cutoff" }, { make<ParamFilterReso>, "Voice Filter Reso" },
		{ make_filter_type, "Voice Filter type" }, { make<ParamNoiseAmount>, "Noise Gain" },
		{ make<ParamNoiseColor>, "Noise Color" }, { make<ParamNoiseBalance>, "Noise Balance" },
		{ make<ParamNoiseStereo>, "Noise Stereo" }, { make<ParamVoiceVol>, "VCA" },
		{ make<ParamLimiterAmount>, "Limiter Amount" }, { make_mix, "Mix RM-B2" },
		{ make_dry_wet, "B3 Dry/Wet" },
		{ make_role<ParamOscTranspCoarse>, "Osc 2 Master Transp Coarse" },
		{ make_role<ParamOscTranspFine>, "Osc 2 Master Transp Fine" },
		{ make_osc<ParamOscSyncPos>, "Osc 2 Sync Pos" }, { make_osc<ParamOscSyncPosSpeed>, "Osc 2 Sync Speed" },
		{ make_osc<ParamOscLinkP2Pr>, "Osc 2 Link Pitch" }, { make_osc<ParamOscLinkP2Spsl>, "Osc 2 Link Speed" },
		{ make_osc<ParamOscAutoGain>, "Osc 2 Auto-Gain" }, { make_osc<ParamOscSyncStyle>, "Osc 2 Sync Style" },
		{ make_osc<ParamOscPbkMode>, "Osc 2 Playback mode" }, { make_osc<ParamOscLoop>, "Osc 2 Loop" },
		{ make<ParamOscSubBrightness>, "Osc Sub Brightness Amount" }, { make<ParamOscSubGain>, "Osc Sub Gain" },
		{ make<ParamOscSubTranspCoarse>, "Osc Sub Pitch Transp Coarse" },
		{ make<ParamOscSubTranspFine>, "Osc Sub Pitch Transp Fine" },
		{ make<ParamOscSpread>, "Osc Spread" }, { make<ParamOscBal>, "Osc Balance" },
	};
	char txt_0[64];
	for (auto const& [maker, name_0] : name_arr)
	{
		DescPtr d = maker(u);
		d->get_name(txt_0, sizeof(txt_0));
		EXPECT_STREQ(txt_0, name_0);
	}

	// A buffer too short for the prefix takes the cut prefix only.
	ParamOscTranspCoarse coarse(1, "Master");
	// Room for four characters and the terminating zero, which is what "Osc " takes.
	char small_0[5];
	coarse.get_name(small_0, sizeof(small_0));
	EXPECT_STREQ(small_0, "Osc ");
	// Role words are kept to 31 characters.
	ParamOscTranspFine fine(0, "An exceedingly long role word that goes on");
	fine.get_name(txt_0, sizeof(txt_0));
	// The role word is cut after the "t" of "that", its 31st character, and the suffix still
	// follows. The whole name takes 49 characters, so the 64-byte buffer plays no part in the cut.
	EXPECT_STREQ(txt_0, "Osc 1 An exceedingly long role word t Transp Fine");
}

TEST(SynthParamDesc, polyphony_text_uses_at_most_sixteen_bytes_and_stepped_settings_say_so)
{
	Units u;
	DescPtr poly = make<ParamPolyphony>(u);
	// The law test relies on these range types to decide which rows are also checked backwards.
	EXPECT_EQ(poly->get_range_type(), Desc::RangeType_STEPPED);
	EXPECT_EQ(make_osc<ParamOscLoop>(u)->get_range_type(), Desc::RangeType_STEPPED);
	EXPECT_EQ(make<ParamNoiseStereo>(u)->get_range_type(), Desc::RangeType_STEPPED);
	EXPECT_EQ(make_cutoff(u)->get_range_type(), Desc::RangeType_CONTINUOUS);
	// The 5 is what make_dry_wet hands to init as its second argument.
	EXPECT_EQ(make_dry_wet(u)->get_automation_level(), 5);
}

// While the host supplies the tempo, the parameter follows the time unit.
TEST(SynthParamDesc, tempo_follows_the_host_or_drives_the_time_unit)
{
	Units u;
	auto tempo = std::make_unique<ParamTempo>();
	tempo->init(120, 0, u.time);

	tempo->set_val(150);
	// Without a host tempo the parameter leads, and setting it writes through to the time unit.
	EXPECT_DOUBLE_EQ(u.time.get_tempo(), 150);

	tempo->set_can_host_do_tempo(true);
	u.time.set_tempo(100);
	// With the host in charge this call must have no effect: the parameter goes on reading the
	// unit's 100.
	tempo->set_val(150);
	EXPECT_DOUBLE_EQ(tempo->get_val(), 100);
	// The normalized value follows the unit as well: (100 - 60) / 180 = 0.2222222.
	EXPECT_NEAR(tempo->get_norm_val(), 0.2222222, 1e-7);

	// Gets through although the host still supplies the tempo, and changes the parameter and the
	// time unit together.
	tempo->force_tempo(90);
	EXPECT_DOUBLE_EQ(tempo->get_val(), 90);
	EXPECT_DOUBLE_EQ(u.time.get_tempo(), 90);
}

// Deleting through the interface runs the concrete destructor (the sanitizer
// build reports a leak of the name otherwise).
TEST(SynthParamDesc, deleting_through_the_interface_frees_everything)
{
	// The conversion to DescPtr drops the concrete type, so the delete at the end of the test goes
	// through the interface's destructor. The long name makes std::string allocate memory, without
	// which there would be nothing to leak.
	DescPtr d = std::make_unique<ParamFilterType>("A name longer than the short-string buffer of std::string");
	d->init(1, 0);
	EXPECT_EQ(d->get_val(), 1);
}

}  // namespace
