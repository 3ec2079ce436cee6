/*
 * Checks how a parameter registers its settings and turns host changes, LFO and envelope into one
 * modulated value. The usual path binds a description through the fixture, moves a setting through
 * its own description, ticks, then reads the value, the change flags or the owner's notification
 * flag. A move shows in the value at a tick, so the order of change, tick and read matters. Two
 * longer tests drive a pair of parameters through one table of steps and compare them tick by
 * tick, to show that leaving out work does not alter the compared results.
 */
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamOscTranspCoarse.h"
#include "synth/params/ParamTempo.h"
#include "synth/params/ParamVoiceVol.h"

#include "jx_lib/ParamVoiceGain.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"

#include "app/synth/support/JxvFixture.h"

#include "lib/mppi/support/ParamText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace
{

using ParamSPtr = FullJxvParamBase::ParamSPtr;

using plx_test::name_of;

TEST(FullJxvParam, registers_a_block_of_fourteen_numbers_after_the_description)
{
	// Declared before the parameter, so destroyed after it: the registry's map holds a pointer to
	// the parameter, which must not outlive the registry it is entered in.
	plx_test::JxvFixture f;
	FullJxvParam<ParModMulExp<100, 12> > cutoff;
	f.bind(cutoff, new ParamFilterCutoff(f.freq), 1000);

	// The index is the offset in the block: suffix k belongs to number 1 + k. The first is empty
	// because the description itself opens the block.
	static const char* const suffix_arr[14] =
	{
		"", " LFO Per", " LFO Amt", " LFO WF", " LFO S&H", " LFO Smooth", " LFO Resync",
		" ADSR Amt", " ADSR Atk-T", " ADSR Dcy-T", " ADSR Sus-T", " ADSR Sus-L", " ADSR Rel-T", " ADSR Vel"
	};
	// The block starts at 1, so fourteen entries take 1 to 14 and leave 15 as the next free
	// number. ASSERT stops here, since the loop below would otherwise ask for numbers that were
	// not given out.
	ASSERT_EQ(f.reg.get_next_param_id(), 15);
	for (int k = 0; k < 14; ++k)
	{
		mppi::NormalizedParamInterface const& p = f.reg.use_param(1 + k);
		EXPECT_EQ(name_of(p), std::string("Voice Filter Cutoff") + suffix_arr[k]) << k;
		// The description keeps its own level; the settings get the offset.
		EXPECT_EQ(p.get_automation_level(), (k == 0) ? 0 : 100) << k;
	}
	EXPECT_EQ(&f.reg.use_param(1), &cutoff.use_param());
	// The map leads from the description back to the parameter that owns it, not to the
	// description.
	EXPECT_EQ(f.reg._map.at(&cutoff.use_param()), &cutoff);
	EXPECT_EQ(f.reg.get_nbr_lfo(), 1);
	EXPECT_EQ(f.chn.get_nbr_dest(), 2);
	EXPECT_NEAR(cutoff.get_mod_val(), 1000, 1e-3);

	// A second init registers nothing more.
	cutoff.init(ParamSPtr(new ParamFilterReso), f.reg, 100, f.chn);
	EXPECT_EQ(f.reg.get_next_param_id(), 15);
	// The second init offered another description, yet the first one is still in place.
	EXPECT_EQ(name_of(cutoff.use_param()), "Voice Filter Cutoff");
}

TEST(FullJxvParam, refuses_a_registry_that_is_not_the_synthesizer_before_any_change)
{
	plx_test::PlainRegistryStub reg;
	mppi::ModChannel chn;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	auto desc_ptr = new ParamVoiceVol;
	desc_ptr->init(1, 0);
	// std::bad_cast is what a failed dynamic_cast to a reference throws. The two checks after it
	// show that the registry type is tested before a number is taken or the parameter is bound.
	EXPECT_THROW(vol.init(ParamSPtr(desc_ptr), reg, 100, chn), std::bad_cast);
	EXPECT_EQ(reg.get_next_param_id(), 0);
	EXPECT_FALSE(vol.is_bound());
}

TEST(FullJxvParam, a_host_change_reaches_the_output_at_the_next_tick_without_ramp)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<50, 1> > coarse;
	f.bind(coarse, new ParamOscTranspCoarse(0, "Master"), 0);
	// This tick takes in the bound value. Resetting the flag after it means that a later
	// notification can only come from the change under test.
	coarse.tick(64);
	f.owner_flag.reset();

	coarse.use_param().set_val(12);
	// The owner is told as soon as the description is set, while the modulated value still reads 0
	// until the tick.
	EXPECT_TRUE(f.owner_flag.read_and_reset());
	EXPECT_DOUBLE_EQ(coarse.get_mod_val(), 0);
	coarse.tick(64);
	EXPECT_NEAR(coarse.get_mod_val(), 12, 1e-5);
	// The range is -36 to 36, so 12 lies (12 + 36) / 72 = 48/72 of the way up.
	EXPECT_NEAR(coarse.get_mod_val_norm(), 48.0 / 72, 1e-6);
}

TEST(FullJxvParam, smoothing_takes_its_time_in_samples_and_ends_exactly_on_the_target)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	f.bind(vol, new ParamVoiceVol, 0);
	// 0.1 s at 44100 Hz is 4410 samples. 68 blocks of 64 give 4352, which is short of it, and 69
	// give 4416.
	vol.set_inertia_time(0.1f);
	vol.tick(64);
	f.owner_flag.reset();

	vol.use_param().set_norm_val(1);
	long nbr_spl = 0;
	int nbr_notified_ticks = 0;
	// The exact comparison is intended: a ramp that only came close to 1 would never leave the
	// loop. The sample limit turns that case into a failed check instead of a hang.
	while (vol.get_base_norm() != 1.0f && nbr_spl < 100000)
	{
		vol.tick(64);
		nbr_spl += 64;
		nbr_notified_ticks += f.owner_flag.read_and_reset() ? 1 : 0;
	}
	// 4410 samples: the 69th block of 64 reaches and passes the end.
	EXPECT_EQ(nbr_spl, 69 * 64);
	// One notification per tick, the last one included. The flag is not read between set_norm_val
	// and the first tick, so the first count may come from either.
	EXPECT_EQ(nbr_notified_ticks, 69);
	EXPECT_DOUBLE_EQ(vol.get_mod_val(), 4);
	// At rest: no more notification.
	vol.tick(64);
	EXPECT_FALSE(f.owner_flag.read_and_reset());
}

TEST(FullJxvParam, modulation_counts_as_active_from_a_sum_of_one_thousandth)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	f.bind(vol, new ParamVoiceVol, 0);
	mppi::ParamLfoDepth& depth = *vol.use_lfo_mod().use_param_depth();
	mppi::ParamAdsrAmt& amt = *vol.use_adsr_mod().use_param_amt();

	EXPECT_FALSE(vol.is_mod_active());
	// The sizes are added, not the signed values: 0.0005 + 0.0004 = 0.0009 stays below the
	// threshold, and 0.0005 + 0.0005 = 0.001 reaches it. With signs, the second pair would cancel
	// to 0 and count as inactive.
	depth.set_val(0.0005);
	amt.set_val(-0.0004);
	EXPECT_FALSE(vol.is_mod_active());
	amt.set_val(-0.0005);
	EXPECT_TRUE(vol.is_mod_active());
}

// The owner looks at the change flags before the parameter's tick.
TEST(FullJxvParam, a_settings_change_between_the_owners_look_and_the_tick_is_seen_next_time)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	f.bind(vol, new ParamVoiceVol, 0);
	// Binding sets values too, so ticks must pass before the flags are down. The ASSERT makes sure
	// that the test starts from that state.
	vol.tick(64);
	vol.tick(64);
	ASSERT_FALSE(vol.is_adsr_changed());

	// The owner looks: nothing. Another thread changes the attack time.
	EXPECT_FALSE(vol.is_adsr_changed());
	vol.use_adsr_mod().use_param_atk()->set_val(2);
	vol.tick(64);
	// The change came before the tick, so it is reported after that tick, and the following tick
	// takes the report down again. An owner that looks once before each tick therefore sees it
	// exactly once.
	EXPECT_TRUE(vol.is_adsr_changed());
	vol.tick(64);
	EXPECT_FALSE(vol.is_adsr_changed());

	// clear_buffers raises all three even when nothing moved.
	vol.clear_buffers();
	EXPECT_TRUE(vol.is_lfo_changed());
	EXPECT_TRUE(vol.is_adsr_changed());
	EXPECT_TRUE(vol.is_midi_mod_changed());
	vol.tick(64);
	vol.tick(64);
	EXPECT_FALSE(vol.is_lfo_changed());
	EXPECT_FALSE(vol.is_midi_mod_changed());
}

// Keeps the arguments of the latest call only, so a test can tell both what the probe was given
// and whether it was called at all.
class ProbeSpy : public mppi::ModProbeInterface
{
public:
	void tick(int nbr_spl, float val, float amount) override
	{
		_nbr_spl = nbr_spl;
		_val = val;
		_amount = amount;
	}
	int _nbr_spl = 0;
	// Outside 0..1, so no value given to a probe can be mistaken for this starting one.
	float _val = -1;
	float _amount = 0;
};

TEST(FullJxvParam, probes_see_the_normalized_value_while_attached)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	// 4 is the top of the volume range, hence the normalized 1 expected at the probe.
	f.bind(vol, new ParamVoiceVol, 4);
	ProbeSpy probe;
	vol.set_main_probe(probe);
	vol.tick(32);
	EXPECT_EQ(probe._nbr_spl, 32);
	EXPECT_FLOAT_EQ(probe._val, 1);
	EXPECT_FLOAT_EQ(probe._amount, 1);
	vol.remove_main_probe();
	vol.use_param().set_val(0);
	vol.tick(32);
	// The parameter is now at 0, so the old 1 proves that no call came after the removal.
	EXPECT_FLOAT_EQ(probe._val, 1);
}

// The normalized value is made from the plain one only when read: the getter
// and a probe, hooked at any time, must see the description's normalized form
// of the value the tick left, bit for bit, also where the modifier clips the
// plain value (so the clamped sum would be wrong) and after changes that come
// between the tick and the read.
template <class P>
void check_normalized_value_follows_the_plain_one(P& param, plx_test::JxvFixture& f)
{
	ProbeSpy probe;
	mppi::ModSrc trig;
	// The channel's source plays the notes: publishing a positive value through it starts the
	// envelope.
	f.chn.set_source(&trig);
	// Lambdas without captures convert to this plain function pointer. That is why the parameter,
	// probe and source are passed in as arguments instead of being captured.
	typedef void (*Change)(FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&);
	struct Step
	{
		const char* what;
		Change change;
		// A probe is hooked through the step.
		bool probed_flag;
	};
	// The steps build on each other: the LFO and the envelope amount stay up while the value goes
	// to the top and the bottom, which pushes the sum past the range. Reordering them would lose
	// the clipped cases.
	const Step step_arr[] =
	{
		{ "lfo at full depth", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) {
			p.use_lfo_mod().use_param_depth()->set_val(1.0);
		}, false },
		{ "probe hooked", [] (FullJxvParamBase& p, ProbeSpy& s, mppi::ModSrc&) { p.set_main_probe(s); }, true },
		{ "envelope and note", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc& t) {
			p.use_adsr_mod().use_param_amt()->set_val(1.0);
			t.publish(1.0f, -1);
		}, true },
		{ "value at the top", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_param().set_norm_val(1); }, true },
		{ "value at the bottom", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_param().set_norm_val(0); }, true },
		{ "probe off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.remove_main_probe(); }, false },
		{ "rate", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.set_sample_freq(96000); }, false },
		{ "buffers cleared", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.clear_buffers(); }, false },
		{ "probe again", [] (FullJxvParamBase& p, ProbeSpy& s, mppi::ModSrc&) { p.set_main_probe(s); }, true },
		{ "default state", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.set_default_state(p.use_param().denormalize_val(0.5f)); }, true },
	};
	mppi::NormalizedParamInterface const& desc = param.use_param();
	for (Step const& st : step_arr)
	{
		// Read before the change, because this is the value the previous tick left and the getter
		// must still describe it afterwards.
		float told = desc.normalize_val(param.get_mod_val());
		st.change(param, probe, trig);
		// What came between the tick and the read changes nothing of it.
		EXPECT_EQ(std::bit_cast<uint32_t>(param.get_mod_val_norm()), std::bit_cast<uint32_t>(told)) << st.what;
		for (int k = 0; k < 40; ++k)
		{
			param.tick(48);
			told = desc.normalize_val(param.get_mod_val());
			// Comparing bits is stricter than EXPECT_FLOAT_EQ, which accepts neighbouring values,
			// and also than ==, which takes 0 and -0 as equal.
			EXPECT_EQ(std::bit_cast<uint32_t>(param.get_mod_val_norm()), std::bit_cast<uint32_t>(told)) << st.what << " " << k;
			// Works in both directions: a hooked probe must have been called with this block's
			// length, and an unhooked one must not have been called.
			EXPECT_EQ(probe._nbr_spl == 48, st.probed_flag) << st.what << " " << k;
			if (st.probed_flag)
			{
				// The probe gets the value limited to 0..1, whereas the getter is compared without
				// that limit.
				EXPECT_EQ(std::bit_cast<uint32_t>(probe._val), std::bit_cast<uint32_t>(std::clamp(told, 0.0f, 1.0f)))
					<< st.what << " " << k;
			}
			// Without this reset, the 48 of an earlier tick would pass for a call in the next one.
			probe._nbr_spl = 0;
		}
	}
}

// Runs the same check over an exponential modifier, an additive one in plain units and an additive
// one scaled by 50, each with a fixture of its own so that no setting carries over.
TEST(FullJxvParam, the_normalized_value_is_the_descriptions_form_of_the_plain_value_when_read)
{
	{
		plx_test::JxvFixture f;
		FullJxvParam<ParModMulExp<100, 12> > cutoff;
		f.bind(cutoff, new ParamFilterCutoff(f.freq), 1000);
		check_normalized_value_follows_the_plain_one(cutoff, f);
	}
	{
		plx_test::JxvFixture f;
		FullJxvParam<ParModAdditive<1, 1> > vol;
		f.bind(vol, new ParamVoiceVol, 1);
		check_normalized_value_follows_the_plain_one(vol, f);
	}
	{
		plx_test::JxvFixture f;
		FullJxvParam<ParModAdditive<50, 1> > coarse;
		f.bind(coarse, new ParamOscTranspCoarse(0, "Master"), 12);
		check_normalized_value_follows_the_plain_one(coarse, f);
	}
}

// A parameter at rest skips its tick. Two parameters get the same changes, one
// ticked with the skip and one without: every output, flag and notification
// must be the same, bit for bit, through rest, ramps, LFO, envelope and probes.
// A running envelope rests between notes, and its notes start and end as they
// would without the rest. While one modulator moves, the other one at rest is
// skipped too.
TEST(FullJxvParam, skipping_the_tick_at_rest_changes_no_output)
{
	// Each parameter has its own registry, channel and flag, so a notification or a note of one
	// cannot show up in the other.
	plx_test::JxvFixture fa;
	plx_test::JxvFixture fb;
	FullJxvParam<ParModMulExp<100, 12> > a;
	FullJxvParam<ParModMulExp<100, 12> > b;
	fa.bind(a, new ParamFilterCutoff(fa.freq), 1000);
	fb.bind(b, new ParamFilterCutoff(fb.freq), 1000);
	for (FullJxvParam<ParModMulExp<100, 12> >* p : { &a, &b })
	{
		// 0.01 s is 441 samples, or 28 ticks of 16. The 30 ticks of the value ramp step thus hold
		// the whole ramp and its arrival at rest.
		p->set_inertia_time(0.01f);
	}
	ProbeSpy probe_a;
	ProbeSpy probe_b;
	mppi::ModSrc trig_a;
	mppi::ModSrc trig_b;
	fa.chn.set_source(&trig_a);
	fb.chn.set_source(&trig_b);

	typedef void (*Change)(FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&);
	struct Step
	{
		const char* what;
		Change change;
		int nbr_ticks;
	};
	const Step step_arr[] =
	{
		{ "rest", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&) {}, 20 },
		{ "value ramp", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_param().set_norm_val(0.25); }, 30 },
		{ "lfo on", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_depth()->set_val(0.5); }, 40 },
		{ "lfo phase", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.set_phase(0.25f); }, 5 },
		{ "lfo under threshold", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_depth()->set_val(0.0005); }, 20 },
		{ "lfo off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_depth()->set_val(0); }, 20 },
		{ "envelope on", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_adsr_mod().use_param_amt()->set_val(-0.5); }, 30 },
		{ "short envelope", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) {
			// Short times, so that the next note passes through its sustain and release within few
			// ticks of 16 samples.
			p.use_adsr_mod().use_param_sus_time()->set_val(0.01);
			p.use_adsr_mod().use_param_rls()->set_val(0.02);
		}, 10 },
		{ "note to its end", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc& t) { t.publish(0.8f, -1); }, 60 },
		{ "velocity felt", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_adsr_mod().use_param_velo()->set_val(1.0); }, 10 },
		{ "held sustain", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc& t) {
			// 256 beats cannot run out within these steps, so it is the published -1 of the next
			// step that ends the note.
			p.use_adsr_mod().use_param_sus_time()->set_val(256.0);
			t.publish(0.3f, -1);
		}, 20 },
		{ "note off", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc& t) { t.publish(-1.0f, -1); }, 60 },
		{ "note after the rest", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc& t) { t.publish(1.0f, -1); }, 10 },
		{ "envelope off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_adsr_mod().use_param_amt()->set_val(0); }, 20 },
		{ "probe", [] (FullJxvParamBase& p, ProbeSpy& s, mppi::ModSrc&) { p.set_main_probe(s); }, 10 },
		{ "probe off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.remove_main_probe(); }, 10 },
		{ "buffers cleared", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.clear_buffers(); }, 10 },
		{ "value jump", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_param().set_norm_val(0.75); p.clear_buffers(); }, 10 },
	};
	// These counters guard against an empty proof: if the first parameter never rested, both would
	// do the same work and every comparison would pass without testing the skip.
	int nbr_skipped = 0;
	int nbr_running_skipped = 0;
	int nbr_lfo_alone = 0;
	int nbr_adsr_alone = 0;
	for (Step const& st : step_arr)
	{
		st.change(a, probe_a, trig_a);
		st.change(b, probe_b, trig_b);
		for (int k = 0; k < st.nbr_ticks; ++k)
		{
			// Asked before the tick, because the state at that moment decides whether the tick can
			// be skipped.
			nbr_skipped += a.is_at_rest() ? 1 : 0;
			// At rest although the envelope amount is not 0: the envelope is switched on but has
			// no note to play.
			nbr_running_skipped += (a.is_at_rest() && a.use_adsr_mod().get_amount() != 0) ? 1 : 0;
			const bool lfo_rest = a.use_lfo_mod().is_at_rest();
			const bool adsr_rest = a.use_adsr_mod().is_at_rest();
			nbr_lfo_alone += (! lfo_rest && adsr_rest) ? 1 : 0;
			nbr_adsr_alone += (lfo_rest && ! adsr_rest) ? 1 : 0;
			// Read ahead of the tick, in the order an owner uses.
			const bool lfo_changed = a.is_lfo_changed();
			const bool adsr_changed = a.is_adsr_changed();
			const bool mod_changed = a.is_midi_mod_changed();
			EXPECT_EQ(lfo_changed, b.is_lfo_changed()) << st.what << " " << k;
			EXPECT_EQ(adsr_changed, b.is_adsr_changed()) << st.what << " " << k;
			EXPECT_EQ(mod_changed, b.is_midi_mod_changed()) << st.what << " " << k;
			a.tick(16);
			// The reference: it works through all its parts even where the other parameter may
			// skip.
			b.tick_every_part(16);
			EXPECT_EQ(a.get_mod_val(), b.get_mod_val()) << st.what << " " << k;
			EXPECT_EQ(a.get_mod_val_norm(), b.get_mod_val_norm()) << st.what << " " << k;
			EXPECT_EQ(a.get_midi_mod(), b.get_midi_mod()) << st.what << " " << k;
			EXPECT_EQ(a.use_lfo_mod().get_mod_val(), b.use_lfo_mod().get_mod_val()) << st.what << " " << k;
			EXPECT_EQ(a.use_adsr_mod().get_mod_val(), b.use_adsr_mod().get_mod_val()) << st.what << " " << k;
			EXPECT_EQ(a.use_lfo_mod().use_dest(0).is_active(), b.use_lfo_mod().use_dest(0).is_active()) << st.what;
			EXPECT_EQ(a.use_adsr_mod().use_dest(0).is_active(), b.use_adsr_mod().use_dest(0).is_active()) << st.what;
			// Both flags are emptied at each tick, so a missing or extra notification fails at the
			// tick where it happens and is not hidden by a later one.
			EXPECT_EQ(fa.owner_flag.read_and_reset(), fb.owner_flag.read_and_reset()) << st.what << " " << k;
			EXPECT_EQ(probe_a._val, probe_b._val) << st.what << " " << k;
		}
	}
	// The skip is taken: at rest, after each modulator went off, and while
	// the envelope runs between notes.
	EXPECT_GT(nbr_skipped, 50);
	// Lower bounds only, out of the 395 ticks that the steps add up to. Shortening a step can make
	// these checks fail though the outputs still agree.
	EXPECT_GT(nbr_running_skipped, 40);
	EXPECT_GT(nbr_lfo_alone, 30);
	EXPECT_GT(nbr_adsr_alone, 30);
}

// A parameter whose value nobody reads but a probe runs a lone LFO untold:
// its owner hears nothing of the LFO's motion, the LFO itself (which the
// voices' copies read) moves bit for bit as in a parameter told of every
// tick, and every tick that brings more than the LFO (a value, a setting, a
// phase, an envelope, a probe, cleared buffers) leaves the same value.
TEST(FullJxvParam, an_unread_value_runs_a_lone_lfo_untold_and_catches_up_at_the_next_change)
{
	plx_test::JxvFixture fa;
	plx_test::JxvFixture fb;
	FullJxvParam<ParModMulExp<100, 12> > a;
	FullJxvParam<ParModMulExp<100, 12> > b;
	fa.bind(a, new ParamFilterCutoff(fa.freq), 1000);
	fb.bind(b, new ParamFilterCutoff(fb.freq), 1000);
	// The only difference between the two parameters; the second one stays told of every tick and
	// serves as reference.
	a.set_value_unread(true);
	ProbeSpy probe_a;
	ProbeSpy probe_b;
	mppi::ModSrc trig_a;
	mppi::ModSrc trig_b;
	fa.chn.set_source(&trig_a);
	fb.chn.set_source(&trig_b);

	typedef void (*Change)(FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&);
	struct Step
	{
		const char* what;
		Change change;
		// The change's first tick makes the value anew.
		bool caught_up_flag;
	};
	// The flag is false for the two steps without any change and for the removal of the probe:
	// there the LFO alone moves the value, and the unread parameter may lag behind.
	const Step step_arr[] =
	{
		{ "lfo on", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_depth()->set_val(0.5); }, true },
		{ "lfo runs", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&) {}, false },
		{ "value", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_param().set_norm_val(0.25); }, true },
		{ "lfo runs on", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc&) {}, false },
		{ "lfo period", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_per()->set_val(0.5); }, true },
		{ "lfo phase", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.set_phase(0.75f); }, true },
		{ "probe", [] (FullJxvParamBase& p, ProbeSpy& s, mppi::ModSrc&) { p.set_main_probe(s); }, true },
		{ "probe off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.remove_main_probe(); }, false },
		{ "envelope and note", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc& t) {
			p.use_adsr_mod().use_param_amt()->set_val(0.5);
			p.use_adsr_mod().use_param_sus_time()->set_val(0.01);
			p.use_adsr_mod().use_param_rls()->set_val(0.01);
			t.publish(1.0f, -1);
		}, true },
		{ "note off", [] (FullJxvParamBase&, ProbeSpy&, mppi::ModSrc& t) { t.publish(-1.0f, -1); }, true },
		{ "buffers cleared", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.clear_buffers(); }, true },
		{ "lfo off", [] (FullJxvParamBase& p, ProbeSpy&, mppi::ModSrc&) { p.use_lfo_mod().use_param_depth()->set_val(0); }, true },
	};
	int nbr_untold = 0;
	for (Step const& st : step_arr)
	{
		st.change(a, probe_a, trig_a);
		st.change(b, probe_b, trig_b);
		for (int k = 0; k < 200; ++k)
		{
			// Running untold is not resting: the LFO still moves, so both must give the same
			// answer here.
			EXPECT_EQ(a.is_at_rest(), b.is_at_rest()) << st.what << " " << k;
			a.tick(16);
			b.tick(16);
			const bool a_told = fa.owner_flag.read_and_reset();
			const bool b_told = fb.owner_flag.read_and_reset();
			// Counts the ticks where the reference notified its owner and the unread parameter
			// kept quiet.
			nbr_untold += (b_told && ! a_told) ? 1 : 0;
			EXPECT_EQ(a.use_lfo_mod().get_val(), b.use_lfo_mod().get_val()) << st.what << " " << k;
			EXPECT_EQ(a.use_lfo_mod().get_mod_val(), b.use_lfo_mod().get_mod_val()) << st.what << " " << k;
			EXPECT_EQ(a.get_cur_phase(), b.get_cur_phase()) << st.what << " " << k;
			EXPECT_EQ(a.use_adsr_mod().get_mod_val(), b.use_adsr_mod().get_mod_val()) << st.what << " " << k;
			EXPECT_EQ(a.take_lfo_settings_change(), b.take_lfo_settings_change()) << st.what << " " << k;
			EXPECT_EQ(probe_a._val, probe_b._val) << st.what << " " << k;
			// Only the first tick after a change is compared. From the second on, the LFO may be
			// alone again and the unread value is free to go stale.
			if (k == 0 && st.caught_up_flag)
			{
				EXPECT_EQ(a.get_mod_val(), b.get_mod_val()) << st.what;
				EXPECT_EQ(a.get_mod_val_norm(), b.get_mod_val_norm()) << st.what;
			}
		}
	}
	// Twelve steps of 200 ticks make 2400, so the quiet path has to cover more than two full
	// steps' worth.
	EXPECT_GT(nbr_untold, 400);
}

TEST(FullJxvParam, default_state_sets_the_description_and_the_value_at_once)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModMulExp<2, 1> > reso;
	f.bind(reso, new ParamFilterReso, 1);
	// Raised first, so that the 0 read below shows that the default state also turns the LFO depth
	// off.
	reso.use_lfo_mod().use_param_depth()->set_val(0.5);
	reso.set_default_state(4);
	EXPECT_DOUBLE_EQ(reso.use_param().get_val(), 4);
	EXPECT_DOUBLE_EQ(reso.use_lfo_mod().use_param_depth()->get_val(), 0);
	// The description holds 4 straight away, but the modulated value is made in this tick.
	reso.tick(64);
	EXPECT_NEAR(reso.get_mod_val(), 4, 1e-5);
}

// The registry keeps the description after its parameter is gone.
TEST(FullJxvParam, a_description_outliving_its_parameter_no_longer_reaches_it)
{
	plx_test::JxvFixture f;
	{
		// The inner scope destroys the parameter while the fixture, and with it the registry and
		// the description, lives on.
		FullJxvParam<ParModAdditive<1, 1> > vol;
		f.bind(vol, new ParamVoiceVol, 1);
	}
	mppi::NormalizedParamInterface& kept = f.reg.use_param(1);
	// The parameter must take itself out as observer when it is destroyed, otherwise the set_val
	// below would call into a dead object.
	EXPECT_EQ(kept.get_observer(), nullptr);
	kept.set_val(2);
	EXPECT_DOUBLE_EQ(kept.get_val(), 2);
}

}  // namespace
