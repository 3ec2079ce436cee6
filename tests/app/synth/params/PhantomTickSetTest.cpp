#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamPhantomAdditive.h"
#include "synth/params/ParamVoiceVol.h"
#include "synth/params/PhantomTickSet.h"

#include "mppi/host/NotificationFlag.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoResync.h"

#include "app/synth/support/JxvFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>

namespace
{

constexpr int NBR_COPIES = 3;

// Three masters, each with a copy in a set and a copy of its own that ticks
// alone, as without any skip.
struct SetFixture
{
	SetFixture()
	{
		for (int i = 0; i < NBR_COPIES; ++i)
		{
			f.bind(master_arr[i], new ParamVoiceVol, 1 + i);
			for (ParamPhantomAdditive<1, 1>* p : { &set_copy_arr[i], &own_copy_arr[i] })
			{
				p->set_master_param(master_arr[i], f.reg.get_time_unit());
				p->set_inertia_time(0.01f);
				p->set_observer(&flag_arr[i]);
				p->note_on(60, 1);
			}
			set.add(set_copy_arr[i]);
		}
	}

	// Both copies of master i.
	void both(int i, std::function<void(ParamPhantomAdditive<1, 1>&)> const& fnc)
	{
		fnc(set_copy_arr[i]);
		fnc(own_copy_arr[i]);
	}

	void tick(bool sum_flag)
	{
		unsigned int s = 0;
		for (auto& m : master_arr)
		{
			m.tick(64);
			s += m.use_param().get_change_count();
		}
		sum = s;
		set.set_master_sum(sum_flag ? &sum : nullptr);
		set.tick(64);
		for (auto& p : own_copy_arr)
		{
			p.tick(64);
		}
	}

	plx_test::JxvFixture f;
	std::array<FullJxvParam<ParModAdditive<1, 1> >, NBR_COPIES> master_arr;
	std::array<ParamPhantomAdditive<1, 1>, NBR_COPIES> set_copy_arr;
	std::array<ParamPhantomAdditive<1, 1>, NBR_COPIES> own_copy_arr;
	std::array<mppi::NotificationFlag, NBR_COPIES> flag_arr;
	PhantomTickSet set;
	unsigned int sum = 0;
};

}  // namespace

// Copies woken one at a time (new LFO settings, a note), masters that move
// without a wake, and both in one tick: the copies of the set read, tick for
// tick, what copies that tick alone read.
TEST(PhantomTickSet, a_set_that_looks_at_its_woken_copies_alone_reads_what_every_copy_reads)
{
	const struct
	{
		int _tick;
		char const* _what;
		std::function<void(SetFixture&)> _fnc;
	} event_arr[] = {
		{ 30, "second master moves", [] (SetFixture& x) { x.master_arr[1].use_param().set_norm_val(0.7f); } },
		{ 60, "first copy's LFO starts", [] (SetFixture& x) {
			mppi::LfoModWrapper& lfo = x.master_arr[0].use_lfo_mod();
			lfo.use_param_depth()->set_val(0.4);
			lfo.use_param_resync()->set_val(0.3);
			x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.update_lfo(); });
		} },
		{ 90, "second copy's LFO starts, third master moves", [] (SetFixture& x) {
			x.master_arr[1].use_lfo_mod().use_param_depth()->set_val(0.2);
			x.both(1, [] (ParamPhantomAdditive<1, 1>& p) { p.update_lfo(); });
			x.master_arr[2].use_param().set_norm_val(0.2f);
		} },
		{ 120, "third copy's note", [] (SetFixture& x) { x.both(2, [] (ParamPhantomAdditive<1, 1>& p) { p.note_on(64, 0.5f); }); } },
		{ 130, "third copy's own LFO starts", [] (SetFixture& x) {
			mppi::LfoModWrapper& lfo = x.master_arr[2].use_lfo_mod();
			lfo.use_param_depth()->set_val(0.5);
			lfo.use_param_resync()->set_val(0.6);
			x.both(2, [] (ParamPhantomAdditive<1, 1>& p) { p.update_lfo(); });
		} },
		{ 150, "first copy's LFO stops", [] (SetFixture& x) {
			x.master_arr[0].use_lfo_mod().use_param_depth()->set_val(0);
			x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.update_lfo(); });
		} },
		{ 180, "second master moves back", [] (SetFixture& x) { x.master_arr[1].use_param().set_norm_val(0.1f); } },
	};
	for (bool sum_flag : { false, true })
	{
		SCOPED_TRACE(sum_flag ? "with the masters' sum" : "counts read every tick");
		SetFixture x;
		bool moved_arr[NBR_COPIES] = {};
		double start_arr[NBR_COPIES];
		for (int t = 0; t < 220; ++t)
		{
			for (auto const& e : event_arr)
			{
				if (e._tick == t)
				{
					e._fnc(x);
				}
			}
			x.tick(sum_flag);
			for (int i = 0; i < NBR_COPIES; ++i)
			{
				const double v = x.set_copy_arr[i].get_val();
				ASSERT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(x.own_copy_arr[i].get_val()))
					<< "copy " << i << ", tick " << t;
				if (t == 0)
				{
					start_arr[i] = v;
				}
				moved_arr[i] |= (v != start_arr[i]);
			}
		}
		// Each copy moved, so each event was seen.
		for (int i = 0; i < NBR_COPIES; ++i)
		{
			EXPECT_TRUE(moved_arr[i]) << "copy " << i;
		}
	}
}

// A copy of the set gliding to a target its master holds still takes a
// shorter way through its tick; whatever joins or leaves in the middle of
// the glide, it reads, tick for tick, what a copy that ticks alone reads.
TEST(PhantomTickSet, a_gliding_copy_reads_what_a_copy_alone_reads_whatever_comes_mid_glide)
{
	auto lfo_depth = [] (SetFixture& x, double depth) {
		x.master_arr[0].use_lfo_mod().use_param_depth()->set_val(depth);
		x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.update_lfo(); });
	};
	auto env_amount = [] (SetFixture& x, double amount) {
		x.master_arr[0].use_adsr_mod().use_param_amt()->set_val(amount);
		x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.update_adsr(); });
	};
	// A note restarts the copy's own LFO and its envelope.
	auto note = [] (SetFixture& x, int key) { x.both(0, [key] (ParamPhantomAdditive<1, 1>& p) { p.note_on(key, 0.8f); }); };
	const struct
	{
		char const* _what;
		// Before the glide starts, then in its middle.
		std::function<void(SetFixture&)> _before;
		std::function<void(SetFixture&)> _mid;
	} case_arr[] = {
		{ "nothing", [] (SetFixture&) {}, [] (SetFixture&) {} },
		{ "the master moves again", [] (SetFixture&) {}, [] (SetFixture& x) { x.master_arr[0].use_param().set_norm_val(0.3f); } },
		{ "an LFO joins", [] (SetFixture&) {}, [&] (SetFixture& x) { lfo_depth(x, 0.4); } },
		{ "an LFO too shallow to run joins", [] (SetFixture& x) {
			x.master_arr[0].use_lfo_mod().use_param_resync()->set_val(0.3);
		}, [&] (SetFixture& x) { lfo_depth(x, 0.0005); note(x, 60); } },
		{ "the LFO leaves", [&] (SetFixture& x) { lfo_depth(x, 0.4); }, [&] (SetFixture& x) { lfo_depth(x, 0); } },
		{ "an envelope joins", [] (SetFixture&) {}, [&] (SetFixture& x) { env_amount(x, 0.3); note(x, 60); } },
		{ "the envelope leaves", [&] (SetFixture& x) { env_amount(x, 0.3); note(x, 60); }, [&] (SetFixture& x) { env_amount(x, 0); } },
		{ "a new note with a modulation of its own", [] (SetFixture&) {}, [&] (SetFixture& x) { note(x, 67); } },
		{ "the glide settles", [] (SetFixture&) {}, [] (SetFixture& x) { x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.settle(); }); } },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._what);
		SetFixture x;
		x.both(0, [] (ParamPhantomAdditive<1, 1>& p) { p.set_inertia_time(0.05f); });
		// Key 67 alone has a MIDI modulation.
		auto& midi = dynamic_cast<mppi::MidiModParam&>(x.master_arr[0].use_param());
		mppi::ModSrc src;
		mppi::ModChannel chn;
		chn.set_source(&src);
		chn.add_dest(&midi.use_dest(0));
		midi.set_poly_mode(true);
		midi.set_sensibility(0.25f);
		src.publish(0.5f, 67);
		c._before(x);
		bool glided_flag = false;
		for (int t = 0; t < 80; ++t)
		{
			if (t == 10)
			{
				x.master_arr[0].use_param().set_norm_val(0.9f);
			}
			if (t == 20)
			{
				c._mid(x);
			}
			x.tick(true);
			const double v = x.set_copy_arr[0].get_val();
			ASSERT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(x.own_copy_arr[0].get_val())) << "tick " << t;
			glided_flag |= (t == 19 && ! x.set_copy_arr[0].is_at_rest());
		}
		EXPECT_TRUE(glided_flag);
	}
}
