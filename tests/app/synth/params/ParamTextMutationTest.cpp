/*
 * Fuzzes the text side of a set of parameter objects, both reading typed text and printing values.
 * The fixture builds one object per parameter, initialises it and stores it beside sample texts
 * its reader must accept. One test feeds randomly edited copies of those texts to scan_val and
 * checks accepted results against the range given by denormalize_val. The other sets extreme
 * values and prints them into short buffers watched by a guard byte. Googletest builds a fresh
 * fixture for each test, so values set in one don't reach the other.
 */
#include "jx_lib/ParamCutoffLinkMode.h"
#include "jx_lib/ParamCutoffLinkVal.h"
#include "jx_lib/ParamMasterVol.h"
#include "jx_lib/ParamSerialFlag12.h"
#include "jx_lib/ParamVoiceDistType.h"
#include "jx_lib/ParamVoiceDlyTime.h"
#include "jx_lib/ParamVoiceFiltCutoff.h"
#include "jx_lib/ParamVoiceFiltReso.h"
#include "jx_lib/ParamVoiceFiltType.h"
#include "jx_lib/ParamVoiceGain.h"
#include "jx_lib/ParamVoicePan.h"
#include "synth/params/ParamBandDryWet.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamFilterType.h"
#include "synth/params/ParamLimiterAmount.h"
#include "synth/params/ParamMatrixMixGain.h"
#include "synth/params/ParamNoiseAmount.h"
#include "synth/params/ParamNoiseColor.h"
#include "synth/params/ParamOscLoop.h"
#include "synth/params/ParamOscSyncPosSpeed.h"
#include "synth/params/ParamOscTranspCoarse.h"
#include "synth/params/ParamOscTranspFine.h"
#include "synth/params/ParamPolyMode.h"
#include "synth/params/ParamPolyphony.h"
#include "synth/params/ParamPortaTime.h"
#include "synth/params/ParamTempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using Desc = mppi::NormalizedParamInterface;

// Typed texts come from the user or the host: every reader meets mutated
// forms of texts it accepts. Whatever it makes of them, it must answer within
// its range, and every printer must stay in the bytes it is given.
class ParamTextMutation : public ::testing::Test
{
protected:
	// The order of the add calls fixes the index shown in failure messages, counting from 0:
	// tempo, for example, is 12. It also decides which random draws each text gets, so inserting
	// an entry changes the mutations of those after it.
	ParamTextMutation()
	{
		auto dly = new jx_lib::ParamVoiceDlyTime;
		dly->init(1, 5, 0, _time);
		add(dly, { "10 s", "250 ms", "1 1/2", "3/4 beat" });
		auto band_cutoff = new jx_lib::ParamVoiceFiltCutoff;
		band_cutoff->init(1000, 5, 0, _freq);
		add(band_cutoff, { "640", "30000", "5" });
		// Same class and init numbers as the previous entry, but with the note unit, so this one
		// has to read note names instead of plain numbers.
		auto note_cutoff = new jx_lib::ParamVoiceFiltCutoff;
		note_cutoff->init(1000, 5, 0, _freq_note);
		add(note_cutoff, { "A 5", "C#3", "G 11" });
		add_band<jx_lib::ParamVoiceFiltType>({ "lp std 12db", "Ring Mod" });
		add_band<jx_lib::ParamVoiceFiltReso>({ "40", "-5" });
		add_band<jx_lib::ParamVoiceDistType>({ "30" });
		add_band<jx_lib::ParamVoiceGain>({ "-6", "+30", "-oo" });
		add_band<jx_lib::ParamVoicePan>({ "Mid", "L 30", "R30", "-25", "L -20" });
		add_plain<jx_lib::ParamSerialFlag12>({ "//", "serial" });
		add_plain<jx_lib::ParamCutoffLinkMode>({ "linear", "7", "-3" });
		add_plain<jx_lib::ParamCutoffLinkVal>({ "250", "-12.5" });
		add_plain<jx_lib::ParamMasterVol>({ "-6", "oo" });
		auto tempo = new ParamTempo;
		tempo->init(120, 0, _time);
		add(tempo, { "300", "120.5" });
		add_plain<ParamPolyphony>({ "8", "40", "8.7" });
		add_plain<ParamPolyMode>({ "mono", "1.4" });
		add_plain<ParamPortaTime>({ "5000", "250" });
		auto cutoff = new ParamFilterCutoff(_freq);
		cutoff->init(1000, 0);
		add(cutoff, { "1000", "20" });
		add_plain<ParamFilterReso>({ "40", "-20" });
		auto type = new ParamFilterType("Voice Filter type");
		type->init(0, 0);
		add(type, { "band pass", "2" });
		add_plain<ParamNoiseAmount>({ "-6", "OO" });
		add_plain<ParamNoiseColor>({ "-150", "25" });
		add_plain<ParamLimiterAmount>({ "50" });
		auto mix = new ParamMatrixMixGain;
		mix->init(0.5, 0, 1, 2);
		add(mix, { "-6", "+3", "-oo" });
		auto dry_wet = new ParamBandDryWet;
		dry_wet->init(1, 5, 3);
		add(dry_wet, { "30" });
		add_osc(new ParamOscTranspCoarse(1, "Slave"), { "40", "-12" });
		add_osc(new ParamOscTranspFine(0, "Master"), { "-250", "50" });
		add_osc(new ParamOscSyncPosSpeed(0), { "900", "23.53" });
		add_osc(new ParamOscLoop(1), { "On/Off", "0.4" });
	}

	template <class T>
	void add_band(std::vector<std::string> txt_list)
	{
		auto d = new T;
		d->init(0, 5, 1);
		add(d, std::move(txt_list));
	}

	// Asks the new object for its mid-range value before init has run, so T's denormalize_val must
	// already work at that point. Types that need a unit or other init arguments are set up by
	// hand in the constructor.
	template <class T>
	void add_plain(std::vector<std::string> txt_list)
	{
		auto d = new T;
		d->init(d->denormalize_val(0.5f), 0);
		add(d, std::move(txt_list));
	}

	void add_osc(Desc* d, std::vector<std::string> txt_list)
	{
		d->init(d->denormalize_val(0.5f), 0);
		add(d, std::move(txt_list));
	}

	// Takes ownership of d. Both lists grow together here, which keeps _txt_list[i] matched to
	// _desc_list[i]; deletion goes through Desc, so its destructor must be virtual.
	void add(Desc* d, std::vector<std::string> txt_list)
	{
		_desc_list.emplace_back(d);
		_txt_list.push_back(std::move(txt_list));
	}

	static std::string mutate(std::string txt, std::mt19937& rnd)
	{
		// The size minus one used below leaves out the terminating null, so no edit cuts the text
		// short when it is passed on as a C string.
		static const char alphabet[] = "0123456789.-+eE /#ablmorsLRMIDOoxnNi\t%\xff\x80";
		const int nbr_edits = 1 + int(rnd() % 4);
		for (int k = 0; k < nbr_edits; ++k)
		{
			// The position may equal the length: for "640" it runs from 0 to 3, where 3 makes an
			// insertion append, while replacing and erasing do nothing. An earlier edit can have
			// emptied the text.
			const size_t pos = txt.empty() ? 0 : rnd() % (txt.size() + 1);
			const char c = alphabet[rnd() % (sizeof(alphabet) - 1)];
			switch (rnd() % 4)
			{
			case 0: txt.insert(pos, 1, c); break;
			case 1: if (pos < txt.size()) { txt[pos] = c; } break;
			case 2: if (pos < txt.size()) { txt.erase(pos, 1); } break;
			// A run of 1 to 300 equal characters; with four edits a text can grow by up to 1200.
			default: txt.insert(pos, std::string(1 + rnd() % 300, c)); break;
			}
		}
		return txt;
	}

	// The units are declared before _desc_list and so are destroyed after the parameters
	// initialised with them.
	mppi::TimeUnit _time;
	mppi::FreqUnit _freq;
	mppi::FreqUnit _freq_note = [] { mppi::FreqUnit u; u.set_unit(mppi::FreqUnit::Unit_NOTE); return u; } ();
	std::vector<std::unique_ptr<Desc>> _desc_list;
	std::vector<std::vector<std::string>> _txt_list;
};

TEST_F(ParamTextMutation, mutated_texts_give_values_within_the_range_or_nothing)
{
	// A fixed seed repeats the same mutations on each run, so a failure can be reproduced.
	std::mt19937 rnd(27);
	for (size_t i = 0; i < _desc_list.size(); ++i)
	{
		Desc& d = *_desc_list[i];
		const double a = d.denormalize_val(0);
		const double b = d.denormalize_val(1);
		// Taking min and max allows for a range that runs downwards, and the small margin absorbs
		// rounding at the ends.
		const double lo = std::min(a, b) - 1e-9;
		const double hi = std::max(a, b) + 1e-9;
		for (std::string const& txt : _txt_list[i])
		{
			bool ok = false;
			d.scan_val(txt.c_str(), ok);
			// The unedited text must be accepted; otherwise its mutations would mostly test
			// rejection.
			EXPECT_TRUE(ok) << i << " '" << txt << "'";
			for (int m = 0; m < 400; ++m)
			{
				const std::string bad = mutate(txt, rnd);
				// The flag still holds the previous answer here, so scan_val has to write it on
				// refusal as well.
				const double val = d.scan_val(bad.c_str(), ok);
				if (ok)
				{
					ASSERT_TRUE(std::isfinite(val)) << i << " '" << bad << "'";
					ASSERT_GE(val, lo) << i << " '" << bad << "'";
					ASSERT_LE(val, hi) << i << " '" << bad << "'";
				}
			}
		}
	}
}

// Extreme and broken values print within the buffer, terminated.
TEST_F(ParamTextMutation, printing_any_value_stays_within_the_buffer)
{
	// Written out in full, 1e300 has 301 digits, far more than the longest length tried, and 2.5e9
	// exceeds a signed 32-bit integer.
	const double val_arr[] = { 0, 1, -1, 1e300, -1e300, 1e-300, NAN, INFINITY, -INFINITY, 2.5e9, -2.5e9 };
	for (auto const& d : _desc_list)
	{
		for (double val : val_arr)
		{
			d->set_val(val);
			for (long len = 1; len <= 24; ++len)
			{
				char buf[32];
				// Refilling for each length removes old terminators and sets the guard at
				// buf[len]; len stops at 24, inside the 32 bytes.
				std::memset(buf, 'Z', sizeof(buf));
				d->print_val(buf, len);
				// The terminator counts towards len, so a length of 1 leaves room for an empty
				// string alone.
				EXPECT_LT(long(std::strlen(buf)), len);
				EXPECT_EQ(buf[len], 'Z');
				d->get_name(buf, len);
				EXPECT_EQ(buf[len], 'Z');
				d->get_unit(buf, len);
				EXPECT_EQ(buf[len], 'Z');
			}
		}
	}
}

}  // namespace
