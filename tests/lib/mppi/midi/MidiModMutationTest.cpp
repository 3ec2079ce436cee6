/*
 * Feeds randomly damaged input to the modulation code and checks broad properties instead of exact
 * results. The first test drives a filter container into one parameter per source, and a trigger
 * filter into an envelope, with a stream of partly invalid MIDI events. The second mangles typed
 * texts and gives them to the parsers of LFO and envelope parameters. Fixed seeds let a failure be
 * repeated with the same compiler and standard library.
 */
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/midi/MPCMidiModFilterContainer.h"
#include "mppi/midi/MidiModFilterTrigVelo.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoFadeIn.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoWf.h"

#include "lib/mppi/support/RegistryStub.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

// A field of a MIDI event: mostly in range, sometimes wild.
int field(std::mt19937& gen, int hi)
{
	static const int wild_arr[] = { -1, -128, 128, 255, 16384, INT_MAX, INT_MIN, 1 << 24 };
	std::uniform_int_distribution<int> pick(0, 15);
	// One draw in sixteen is wild. Fields are drawn separately, so a single event can mix a valid
	// channel with an extreme note or value.
	if (pick(gen) == 0)
	{
		// The bounds of the distribution are inclusive, hence the size less one.
		return wild_arr[std::uniform_int_distribution<size_t>(0, std::size(wild_arr) - 1)(gen)];
	}
	return std::uniform_int_distribution<int>(0, hi)(gen);
}

void send_random_event(MidiReceiverInterface& r, std::mt19937& gen)
{
	const int chn = field(gen, 15);
	// 127 gives 1.984375, the usual top; a wild field can make the velocity negative or huge.
	const float velo = float(field(gen, 127)) / 64;
	switch (std::uniform_int_distribution<int>(0, 5)(gen))
	{
	case 0: r.send_midi_note_on(chn, field(gen, 127), 0.0f, 0.0f, velo, (gen() & 1) != 0); break;
	case 1: r.send_midi_note_off(chn, field(gen, 127), velo); break;
	case 2: r.send_midi_velo(chn, field(gen, 127), velo); break;
	case 3: r.send_midi_cc(chn, field(gen, 127), field(gen, 127)); break;
	case 4: r.send_midi_chn_cmd(chn, field(gen, 15), field(gen, 127), field(gen, 127)); break;
	default: r.send_midi_reset(); break;
	}
}

}  // namespace

// MIDI from the host through every source to parameters on every curve, in
// both modes: nothing breaks and every value stays a number.
TEST(MidiModMutation, random_midi_through_the_sources)
{
	// Declared first so that it is destroyed last: the parameters registered here are still there
	// while the container and its channels go away.
	plx_test::RegistryStub reg;
	MPCMidiModFilterContainer cont;
	cont.init();
	cont.reserve_nbr_dest(MPCMidiModFilterContainer::NBR_SRC);
	std::vector<ParamLfoDepth*> param_arr;
	for (int s = 0; s < MPCMidiModFilterContainer::NBR_SRC; ++s)
	{
		ParamLfoDepth* p = new ParamLfoDepth;
		// The shared pointer takes ownership at once. The raw pointer kept in param_arr relies on
		// the registry holding that shared pointer.
		reg.register_param(PluginInternal::ParamSPtr(p));
		p->init(0.5, 0, "P");
		p->set_curve(s + 5);
		p->set_sensibility(1.5f);
		p->set_poly_mode(s % 2 == 0);
		cont.use_channel(s).add_dest(&p->use_dest(0));
		param_arr.push_back(p);
	}
	MidiModFilterTrigVelo trig;
	AdsrModWrapper env;
	env.init("E", reg, 0, true);
	env.set_default_state();
	env.use_param_amt()->set_val(1.0);
	// This channel is the link that carries the published triggers of trig into the envelope.
	ModChannel trig_chn;
	trig_chn.set_source(&trig.use_src(0));
	trig_chn.add_dest(&env.use_dest(0));

	std::mt19937 gen(2024);
	for (int iter = 0; iter < 20000; ++iter)
	{
		// Modes change every 1000 events without resetting anything, so switches happen with notes
		// still held. The trigger mode runs through 0, 1 and 2: event 4000 selects polyphonic and
		// trigger mode 1.
		if (iter % 1000 == 0)
		{
			cont.set_poly_mode((iter / 1000) % 2 == 0);
			trig.set_trig_mode((iter / 1000) % 3);
		}
		send_random_event(cont, gen);
		send_random_event(trig, gen);
		// The envelope advances before touch() drops the trigger back to zero, so it runs while
		// the pulse is still up.
		env.tick(64);
		trig.touch();
		for (ParamLfoDepth const* p : param_arr)
		{
			// Covers no voice (-1), both ends of the 128 notes, and two numbers beyond them.
			for (int voice : { -1, 0, 127, 128, 100000 })
			{
				ASSERT_TRUE(std::isfinite(p->get_mod(voice))) << "event " << iter;
			}
			const double v = p->get_mod_val(-1);
			// A NaN would fail here as well, since both comparisons are false for it.
			ASSERT_TRUE(v >= 0.0 && v <= 1.0) << "event " << iter;
		}
		ASSERT_TRUE(std::isfinite(env.get_mod_val())) << "event " << iter;
	}
}

// Typed texts, damaged: a parameter either refuses them or stores a value
// inside its range.
TEST(MidiModMutation, damaged_texts_for_the_settings)
{
	plx_test::RegistryStub reg;
	reg.get_time_unit().set_unit(TimeUnit::UnitType_BEAT);
	LfoModWrapper lfo;
	lfo.init("L", 127, reg, 0);
	AdsrModWrapper env;
	env.init("E", reg, 0, true);
	// A parameter with the inclusive range that scan_val() may return. The pointers are not owned
	// and stay valid while lfo and env live.
	struct Target
	{
		NormalizedParamInterface const* _param_ptr;
		double _lo;
		double _hi;
	};
	const Target target_arr[] =
	{
		{ lfo.use_param_per(), 1.0 / 64, 256 },
		{ lfo.use_param_depth(), 0, 1 },
		{ lfo.use_param_resync(), 0, 1 },
		{ lfo.use_param_fade_in(), 0, 256 },
		{ env.use_param_amt(), -1, 1 },
		{ env.use_param_atk(), 0, 256 },
		{ env.use_param_sus_lvl(), -1, 1 },
		{ env.use_param_velo(), -1, 1 }
	};
	const std::vector<std::string> seed_arr =
	{
		"50", "+12.5", "-100", "1 1/2", "3/4", "250ms", "2 beat", "0.5s", "Off", "1e3", "7"
	};
	std::mt19937 gen(77);
	const char alphabet[] = "0123456789+-./ eEsmbatOfFx\x01\xff";
	for (int iter = 0; iter < 5000; ++iter)
	{
		std::string txt = seed_arr[size_t(iter) % seed_arr.size()];
		const int nbr_hits = std::uniform_int_distribution<int>(1, 3)(gen);
		for (int h = 0; h < nbr_hits; ++h)
		{
			// The position may equal the length; the character is then appended, as there is
			// nothing to overwrite.
			const size_t pos = std::uniform_int_distribution<size_t>(0, txt.size())(gen);
			// Less two, because sizeof counts the closing null character and the upper bound is
			// inclusive.
			const char c = alphabet[std::uniform_int_distribution<size_t>(0, sizeof(alphabet) - 2)(gen)];
			if (pos < txt.size() && (gen() & 1) != 0)
			{
				txt[pos] = c;
			}
			else
			{
				txt.insert(pos, 1, c);
			}
		}
		// Every fifth text is also cut short, possibly to nothing. As 5 and the 11 seeds share no
		// factor, the cut reaches each seed in turn.
		if (iter % 5 == 0)
		{
			txt.resize(std::uniform_int_distribution<size_t>(0, txt.size())(gen));
		}
		for (Target const& t : target_arr)
		{
			bool ok = false;
			const double val = t._param_ptr->scan_val(txt.c_str(), ok);
			// Refusing a text is a valid outcome, so the range is checked for accepted ones alone.
			// The small tolerance absorbs rounding at the limits.
			if (ok)
			{
				EXPECT_TRUE(val >= t._lo - 1e-12 && val <= t._hi + 1e-12) << "'" << txt << "' gives " << val;
			}
		}
		bool ok = false;
		lfo.use_param_wf()->scan_val(txt.c_str(), ok);
		// The waveform parameter has to refuse whatever text it is given here, even an undamaged
		// number.
		EXPECT_FALSE(ok);
	}
}
