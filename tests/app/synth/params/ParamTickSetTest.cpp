#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamTickSet.h"
#include "synth/params/ParamVoiceVol.h"

#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"

#include "app/synth/support/JxvFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// What a probe was fed, to compare two runs.
struct TickSetProbe : mppi::ModProbeInterface
{
	std::vector<float> _fed;
	void tick(int nbr_spl, float val, float amount) override
	{
		_fed.push_back(float(nbr_spl));
		_fed.push_back(val);
		_fed.push_back(amount);
	}
};

uint64_t tick_set_bits(double x)
{
	return std::bit_cast<uint64_t>(x);
}

// Two parameters as an owner holds them, with the note trigger channel's
// source, and a probe for each place a probe hangs.
struct TickSetRig
{
	plx_test::JxvFixture f;
	mppi::ModSrc trig;
	FullJxvParam<ParModMulExp<100, 12> > cutoff;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	TickSetProbe main_probe;
	TickSetProbe lfo_probe;
	TickSetProbe adsr_probe;

	TickSetRig()
	{
		f.bind(cutoff, new ParamFilterCutoff(f.freq), 1000);
		f.bind(vol, new ParamVoiceVol, 1);
		f.chn.set_source(&trig);
	}

	FullJxvParamBase* param(int k) { return (k == 0) ? static_cast<FullJxvParamBase*>(&cutoff) : &vol; }
	// What the set's sum must be: the counts as they stand.
	unsigned int count_sum() const
	{
		return cutoff.use_param().get_change_count() + vol.use_param().get_change_count();
	}
};

struct TickSetChange
{
	const char* _name;
	std::function<void (TickSetRig& r)> _apply;
	std::function<void (TickSetRig& r)> _undo;
};

void leave_as_is(TickSetRig&) {}

void publish_trigger(TickSetRig& r, float val)
{
	r.trig.publish(val, -1);
}

// Every kind of change from outside that can end a rest, and its way back.
const std::vector<TickSetChange>& tick_set_changes()
{
	static const std::vector<TickSetChange> table =
	{
		{ "description value",
			[] (TickSetRig& r) { r.cutoff.use_param().set_val(2000); },
			[] (TickSetRig& r) { r.cutoff.use_param().set_val(1000); } },
		{ "description value with smoothing",
			[] (TickSetRig& r) { r.vol.set_inertia_time(0.01f); r.vol.use_param().set_norm_val(0.2f); },
			[] (TickSetRig& r) { r.vol.use_param().set_norm_val(0.7f); } },
		{ "LFO depth",
			[] (TickSetRig& r) { r.cutoff.use_lfo_mod().use_param_depth()->set_val(0.4); },
			[] (TickSetRig& r) { r.cutoff.use_lfo_mod().use_param_depth()->set_val(0); } },
		{ "LFO phase while the LFO is off",
			[] (TickSetRig& r) { r.cutoff.set_phase(0.25f); },
			[] (TickSetRig& r) { r.cutoff.set_phase(0.75f); } },
		{ "LFO phase while it runs",
			[] (TickSetRig& r) { r.cutoff.use_lfo_mod().use_param_depth()->set_val(0.4); r.cutoff.set_phase(0.25f); },
			[] (TickSetRig& r) { r.cutoff.set_phase(0.75f); r.cutoff.use_lfo_mod().use_param_depth()->set_val(0); } },
		{ "LFO period and tempo",
			[] (TickSetRig& r) { r.vol.use_lfo_mod().use_param_depth()->set_val(0.3); r.vol.use_lfo_mod().use_param_per()->set_val(0.25); },
			[] (TickSetRig& r) { r.f.reg.get_time_unit().set_tempo(90); r.vol.update_time(); r.vol.use_lfo_mod().use_param_depth()->set_val(0); } },
		{ "envelope amount and note trigger",
			[] (TickSetRig& r) { r.vol.use_adsr_mod().use_param_amt()->set_val(0.5); publish_trigger(r, 1.0f); },
			[] (TickSetRig& r) { publish_trigger(r, -1.0f); r.vol.use_adsr_mod().use_param_amt()->set_val(0); } },
		{ "note trigger to an LFO alone, restarting its fade",
			[] (TickSetRig& r) { r.trig.set_value(1.0f); r.cutoff.use_lfo_mod().mod_value_changed(&r.cutoff.use_lfo_mod().use_dest(0)); },
			[] (TickSetRig& r) { r.trig.set_value(0.0f); } },
		{ "note trigger to an envelope that is off",
			[] (TickSetRig& r) { publish_trigger(r, 0.8f); },
			[] (TickSetRig& r) { publish_trigger(r, -1.0f); } },
		{ "probe on the value",
			[] (TickSetRig& r) { r.cutoff.set_main_probe(r.main_probe); },
			[] (TickSetRig& r) { r.cutoff.remove_main_probe(); } },
		{ "probe on the MIDI modulation",
			[] (TickSetRig& r) { r.vol.set_midi_probe(r.main_probe); },
			[] (TickSetRig& r) { r.vol.remove_midi_probe(); } },
		{ "probe on the LFO",
			[] (TickSetRig& r) { r.cutoff.use_lfo_mod().set_probe(r.lfo_probe); },
			[] (TickSetRig& r) { r.cutoff.use_lfo_mod().remove_probe(); } },
		{ "probe on the envelope",
			[] (TickSetRig& r) { r.vol.use_adsr_mod().set_probe(r.adsr_probe); },
			[] (TickSetRig& r) { r.vol.use_adsr_mod().remove_probe(); } },
		{ "clear",
			[] (TickSetRig& r) { r.cutoff.clear_buffers(); },
			leave_as_is },
		{ "default state",
			[] (TickSetRig& r) { r.vol.set_default_state(0.5); },
			[] (TickSetRig& r) { r.vol.set_default_state(1); } },
	};
	return table;
}

// The set against the same parameters ticked one by one with every
// member's own skip: values and probe feeds bit for bit, and each change
// played after the set has come to rest, so its skip is what is checked.
// Members whose value is unread run a lone LFO untold: then only what the
// voices' copies read of it is the same, and the value once a tick has more
// to do.
void check_set_against_members_alone(bool unread_flag)
{
	TickSetRig skipped;
	TickSetRig alone;
	ParamTickSet set;
	skipped.cutoff.set_value_unread(unread_flag);
	skipped.vol.set_value_unread(unread_flag);
	int nbr_untold = 0;
	ASSERT_TRUE(set.add(skipped.cutoff));
	ASSERT_TRUE(set.add(skipped.vol));
	ASSERT_FALSE(set.add(skipped.vol));
	ASSERT_EQ(set.get_nbr_params(), 2);

	long len = 64;
	auto tick_both = [&] (std::string const& where) {
		// Uneven lengths, as events cut sub-blocks.
		len = (len == 64) ? 17 : 64;
		set.tick(len);
		for (int k = 0; k < 2; ++k)
		{
			alone.param(k)->tick(len);
		}
		// The owner hears the same, and the sum that tells the voices to
		// read again follows every count.
		const bool untold_flag = skipped.cutoff.is_lfo_untold() || skipped.vol.is_lfo_untold();
		nbr_untold += untold_flag ? 1 : 0;
		const bool told_a = skipped.f.owner_flag.read_and_reset();
		const bool told_b = alone.f.owner_flag.read_and_reset();
		if (! untold_flag)
		{
			EXPECT_EQ(told_a, told_b) << where;
		}
		EXPECT_EQ(set.sum_change_counts(), skipped.count_sum()) << where;
		for (int k = 0; k < 2; ++k)
		{
			if (! skipped.param(k)->is_lfo_untold())
			{
				EXPECT_EQ(tick_set_bits(skipped.param(k)->get_mod_val()), tick_set_bits(alone.param(k)->get_mod_val())) << where << " " << k;
				EXPECT_EQ(std::bit_cast<uint32_t>(skipped.param(k)->get_mod_val_norm()),
				          std::bit_cast<uint32_t>(alone.param(k)->get_mod_val_norm())) << where << " " << k;
			}
			// What the voices' copies and the editor read of the modulators.
			EXPECT_EQ(std::bit_cast<uint32_t>(skipped.param(k)->use_lfo_mod().get_val()),
			          std::bit_cast<uint32_t>(alone.param(k)->use_lfo_mod().get_val())) << where << " " << k;
			EXPECT_EQ(tick_set_bits(skipped.param(k)->get_cur_phase()), tick_set_bits(alone.param(k)->get_cur_phase())) << where << " " << k;
			EXPECT_EQ(std::bit_cast<uint32_t>(skipped.param(k)->use_adsr_mod().get_val()),
			          std::bit_cast<uint32_t>(alone.param(k)->use_adsr_mod().get_val())) << where << " " << k;
		}
	};
	auto rest = [&] (std::string const& where) {
		for (int t = 0; t < 400 && set.get_busy_mask() != 0; ++t)
		{
			tick_both(where + ", coming to rest");
		}
		ASSERT_EQ(set.get_busy_mask(), 0u) << where;
		for (int t = 0; t < 3; ++t)
		{
			tick_both(where + ", at rest");
		}
	};
	rest("start");
	for (TickSetChange const& c : tick_set_changes())
	{
		c._apply(skipped);
		c._apply(alone);
		// Summed before the tick that takes the change, too.
		EXPECT_EQ(set.sum_change_counts(), skipped.count_sum()) << c._name;
		for (int t = 0; t < 40; ++t)
		{
			tick_both(std::string(c._name) + ", applied");
		}
		c._undo(skipped);
		c._undo(alone);
		rest(c._name);
	}
	EXPECT_FALSE(skipped.main_probe._fed.empty());
	EXPECT_FALSE(skipped.lfo_probe._fed.empty());
	EXPECT_FALSE(skipped.adsr_probe._fed.empty());
	for (auto probe_ptr : { &TickSetRig::main_probe, &TickSetRig::lfo_probe, &TickSetRig::adsr_probe })
	{
		std::vector<float> const& a = (skipped.*probe_ptr)._fed;
		std::vector<float> const& b = (alone.*probe_ptr)._fed;
		ASSERT_EQ(a.size(), b.size());
		EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
	}
	// Unread, the LFO ran untold through the changes that start it.
	EXPECT_EQ(nbr_untold > 50, unread_flag);
}

TEST(ParamTickSet, ticks_as_every_member_ticked_alone_through_every_change_from_outside)
{
	check_set_against_members_alone(false);
}

TEST(ParamTickSet, members_with_an_unread_value_run_their_lfos_as_members_told_of_every_tick)
{
	check_set_against_members_alone(true);
}

TEST(ParamTickSet, a_running_member_keeps_only_itself_busy)
{
	TickSetRig r;
	ParamTickSet set;
	set.add(r.cutoff);
	set.add(r.vol);
	set.tick(64);
	EXPECT_EQ(set.get_busy_mask(), 3u);
	set.tick(64);
	EXPECT_EQ(set.get_busy_mask(), 0u);
	r.vol.use_lfo_mod().use_param_depth()->set_val(0.5);
	for (int t = 0; t < 10; ++t)
	{
		set.tick(64);
		EXPECT_EQ(set.get_busy_mask(), 2u) << t;
	}
}

TEST(ParamTickSet, holds_at_most_its_capacity)
{
	std::vector<std::unique_ptr<TickSetRig> > rig_arr;
	ParamTickSet set;
	for (int k = 0; k < ParamTickSet::MAX_NBR_PARAMS / 2; ++k)
	{
		rig_arr.emplace_back(new TickSetRig);
		EXPECT_TRUE(set.add(rig_arr.back()->cutoff));
		EXPECT_TRUE(set.add(rig_arr.back()->vol));
	}
	TickSetRig extra;
	EXPECT_FALSE(set.add(extra.vol));
	EXPECT_EQ(set.get_nbr_params(), ParamTickSet::MAX_NBR_PARAMS);
	set.tick(64);
	EXPECT_EQ(set.get_busy_mask(), ~uint64_t(0));
	set.tick(64);
	EXPECT_EQ(set.get_busy_mask(), 0u);
}

// Another thread changes values, settings and phases while the audio thread
// ticks the set: whatever the interleaving, the set ends on the last values
// written, as each member ticked alone would.
TEST(ParamTickSetThreads, no_change_from_another_thread_is_slept_through)
{
	constexpr int NBR_WRITES = 20000;
	TickSetRig r;
	ParamTickSet set;
	set.add(r.cutoff);
	set.add(r.vol);
	mppi::NormalizedParamInterface& desc = r.vol.use_param();
	std::atomic<bool> done { false };
	std::thread writer([&] {
		for (int i = 1; i <= NBR_WRITES; ++i)
		{
			desc.set_norm_val(float(i) / NBR_WRITES);
			if ((i & 63) == 0)
			{
				r.cutoff.use_lfo_mod().use_param_depth()->set_val(((i & 64) != 0) ? 0.2 : 0.0);
				r.cutoff.set_phase(0.5f);
			}
		}
		done.store(true, std::memory_order_release);
	});
	while (! done.load(std::memory_order_acquire))
	{
		set.tick(64);
		set.sum_change_counts();
	}
	writer.join();
	set.tick(64);
	set.tick(64);
	EXPECT_EQ(set.sum_change_counts(), r.count_sum());
	EXPECT_DOUBLE_EQ(r.vol.get_mod_val(), 4);
	EXPECT_FLOAT_EQ(r.vol.get_base_norm(), 1);
	EXPECT_EQ(set.get_busy_mask(), 0u);
	EXPECT_DOUBLE_EQ(r.cutoff.use_lfo_mod().get_amount(), 0);
}

}  // namespace
