#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamOscSyncPosSpeed.h"
#include "synth/params/ParamPhantomAdditive.h"
#include "synth/params/ParamPhantomMulExp.h"
#include "synth/params/ParamPhantomSyncSpd.h"
#include "synth/params/ParamPhantomVca.h"
#include "synth/params/ParamVoiceVol.h"
#include "synth/params/safe_exp2.h"

#include "dsp/AdsrRC.h"
#include "dsp/ParamInertia.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoSh.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/modulation/ParamLfoWf.h"

#include "app/synth/support/JxvFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{

// Exposes the time conversions of a phantom.
class OpenPhantom : public ParamPhantomAdditive<1, 1>
{
public:
	using ParamPhantomBase::conv_sus_beats_to_sec;
};

// A master volume (0..4) and one voice's copy of it.
struct VolFixture
{
	VolFixture()
	{
		f.bind(master, new ParamVoiceVol, 1);
		phantom.set_master_param(master, f.reg.get_time_unit());
		phantom.set_observer(&voice_flag);
	}

	int glide_len(float fs)
	{
		phantom.set_sample_freq(fs);
		master.use_param().set_val(0);
		for (int k = 0; k < 100000 && phantom.get_val() != 0; ++k)
		{
			phantom.tick(1);
		}
		master.use_param().set_val(4);
		int nbr_spl = 0;
		while (phantom.get_val() != 4 && nbr_spl < 100000)
		{
			phantom.tick(1);
			++nbr_spl;
		}
		return nbr_spl;
	}

	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > master;
	OpenPhantom phantom;
	mppi::NotificationFlag voice_flag;
};

TEST(ParamPhantom, a_change_of_the_base_value_glides_over_a_tenth_of_a_second)
{
	VolFixture v;
	EXPECT_EQ(v.glide_len(44100), 4410);
	VolFixture w;
	EXPECT_EQ(w.glide_len(96000), 9600);
}

TEST(ParamPhantom, an_endless_sustain_from_256_beats_on)
{
	VolFixture v;
	v.f.reg.get_time_unit().set_tempo(120);
	EXPECT_DOUBLE_EQ(v.phantom.conv_sus_beats_to_sec(255.9), 127.95);
	EXPECT_DOUBLE_EQ(v.phantom.conv_sus_beats_to_sec(256), 1999);
	EXPECT_DOUBLE_EQ(v.phantom.conv_sus_beats_to_sec(300), 1999);
}

TEST(ParamPhantom, resync_restarts_the_voice_lfo_or_leaves_it_to_the_master)
{
	VolFixture v;
	v.phantom.set_inertia_time(0);
	mppi::LfoModWrapper& lfo = v.master.use_lfo_mod();
	lfo.use_param_depth()->set_val(0.5);
	lfo.use_param_resync()->set_val(0.25);
	v.phantom.update_lfo();
	EXPECT_FALSE(v.phantom.is_lfo_free());
	v.phantom.tick(1000);
	v.phantom.note_on(60, 1);
	EXPECT_NEAR(v.phantom.get_cur_phase(), 0.25, 1e-9);

	lfo.use_param_resync()->set_val(0.99);
	v.phantom.update_lfo();
	EXPECT_TRUE(v.phantom.is_lfo_free());
	// The voice's value follows the master's running LFO.
	v.master.tick(3000);
	v.phantom.tick(64);
	const double b = 1;
	EXPECT_NEAR(v.phantom.get_val(), b + lfo.get_val() * 0.5, 1e-6);
}

TEST(ParamPhantom, turning_the_depth_up_restarts_the_voice_lfo_at_zero)
{
	VolFixture v;
	mppi::LfoModWrapper& lfo = v.master.use_lfo_mod();
	lfo.use_param_resync()->set_val(0.5);
	v.phantom.update_lfo();
	v.phantom.set_phase(0.7f);
	lfo.use_param_depth()->set_val(0.3);
	v.phantom.update_lfo();
	EXPECT_NEAR(v.phantom.get_cur_phase(), 0, 1e-9);
}

// Settings 3 and 5 are the same ramp, the second upside down.
TEST(ParamPhantom, falling_waveforms_are_the_rising_ones_upside_down)
{
	double val_arr[2];
	const int wf_arr[2] = { 3, 5 };
	for (int k = 0; k < 2; ++k)
	{
		VolFixture v;
		mppi::LfoModWrapper& lfo = v.master.use_lfo_mod();
		v.master.use_param().set_val(2);
		lfo.use_param_depth()->set_val(1);
		lfo.use_param_resync()->set_val(0);
		lfo.use_param_wf()->set_val(wf_arr[k]);
		v.phantom.set_sample_freq(44100);
		v.phantom.update_lfo();
		v.phantom.kill_ramps();
		v.phantom.note_on(60, 1);
		for (int t = 0; t < 10; ++t)
		{
			v.phantom.tick(1000);
		}
		val_arr[k] = v.phantom.get_val() - 2;
	}
	EXPECT_GT(std::fabs(val_arr[0]), 0.01);
	EXPECT_NEAR(val_arr[0], -val_arr[1], 1e-6);
}

// A cutoff master with MIDI modulation from a controller of sensitivity s.
struct CutoffFixture
{
	CutoffFixture()
	{
		f.bind(master, new ParamFilterCutoff(f.freq), 50);
		auto& midi = dynamic_cast<mppi::MidiModParam&>(master.use_param());
		chn.set_source(&src);
		chn.add_dest(&midi.use_dest(0));
		phantom.set_master_param(master, f.reg.get_time_unit());
		phantom.set_inertia_time(0);
	}

	double value_with(float sens)
	{
		dynamic_cast<mppi::MidiModParam&>(master.use_param()).set_sensibility(sens);
		src.publish(1, -1);
		phantom.tick(64);
		return phantom.get_val() / master.use_param().denormalize_val(master.use_param().get_norm_val());
	}

	plx_test::JxvFixture f;
	FullJxvParam<ParModMulExp<100, 12> > master;
	ParamPhantomMulExp<100, 12> phantom;
	mppi::ModSrc src;
	mppi::ModChannel chn;
};

TEST(ParamPhantom, exponential_copies_use_the_fast_power_of_two)
{
	CutoffFixture c;
	EXPECT_DOUBLE_EQ(c.value_with(0), 1);
	EXPECT_NEAR(c.value_with(0.12f), 2, 1e-6);
	EXPECT_NEAR(c.value_with(1), 322.37, 0.01);
	// However large, the value stays in the description's range.
	c.value_with(40);
	EXPECT_DOUBLE_EQ(c.phantom.get_val(), 20480);
	c.value_with(-40);
	EXPECT_DOUBLE_EQ(c.phantom.get_val(), 20);
}

// A copy skips reading a master that wrote nothing: after each kind of write
// it still equals a fresh copy that reads everything.
TEST(ParamPhantom, a_copy_that_skips_steady_blocks_equals_a_fresh_one)
{
	CutoffFixture c;
	auto& midi = dynamic_cast<mppi::MidiModParam&>(c.master.use_param());
	midi.set_poly_mode(true);
	midi.set_sensibility(0.5f);
	int key = 60;
	c.phantom.note_on(key, 1);
	auto expect_fresh = [&](char const* what) {
		for (int t = 0; t < 3; ++t)
		{
			c.phantom.tick(64);
		}
		ParamPhantomMulExp<100, 12> fresh;
		fresh.set_master_param(c.master, c.f.reg.get_time_unit());
		fresh.set_inertia_time(0);
		fresh.note_on(key, 1);
		fresh.tick(64);
		EXPECT_EQ(c.phantom.get_val(), fresh.get_val()) << what;
	};
	expect_fresh("start");
	c.master.use_param().set_norm_val(0.7f);
	expect_fresh("value");
	c.src.publish(0.4f, 60);
	expect_fresh("own note's modulation");
	c.src.publish(0.9f, 61);
	expect_fresh("other note's modulation");
	key = 61;
	c.phantom.note_on(key, 1);
	expect_fresh("new key");
	midi.set_sensibility(1);
	expect_fresh("sensitivity");
	midi.set_poly_mode(false);
	expect_fresh("mono mode");
	c.master.use_param().set_val(c.master.use_param().denormalize_val(0.2f));
	expect_fresh("plain value");
	EXPECT_NE(c.phantom.get_val(), 0);
}

// The copy keeps its last conversion of the base while only its modulation
// moves: it still equals a fresh copy once the base moves, and once another
// master with another mapping gives it the same base.
TEST(ParamPhantom, an_exponential_copy_converts_its_base_again_when_base_or_master_change)
{
	CutoffFixture c;
	plx_test::JxvFixture rf;
	FullJxvParam<ParModMulExp<2, 1> > reso;
	rf.bind(reso, new ParamFilterReso, 1);
	dynamic_cast<mppi::MidiModParam&>(c.master.use_param()).set_sensibility(0.5f);
	FullJxvParamBase* master_ptr = &c.master;
	mppi::TimeUnit* unit_ptr = &c.f.reg.get_time_unit();
	auto expect_fresh = [&](char const* what) {
		c.phantom.tick(64);
		ParamPhantomMulExp<100, 12> fresh;
		fresh.set_master_param(*master_ptr, *unit_ptr);
		fresh.set_inertia_time(0);
		fresh.note_on(60, 1);
		fresh.tick(64);
		EXPECT_EQ(c.phantom.get_val(), fresh.get_val()) << what;
	};
	c.master.use_param().set_norm_val(0.3f);
	c.phantom.note_on(60, 1);
	expect_fresh("start");
	for (float m : { 0.2f, 0.6f, -0.4f })
	{
		c.src.publish(m, -1);
		expect_fresh("modulation over a steady base");
	}
	c.master.use_param().set_norm_val(0.6f);
	expect_fresh("base");
	reso.use_param().set_norm_val(0.6f);
	master_ptr = &reso;
	unit_ptr = &rf.reg.get_time_unit();
	c.phantom.set_master_param(reso, rf.reg.get_time_unit());
	expect_fresh("other master at the same base");
	EXPECT_LT(c.phantom.get_val(), 100);
}

// An envelope that holds its sustain gives a copy the same inputs block after
// block: after each kind of change the copy still equals a fresh copy that
// converts everything.
TEST(ParamPhantom, a_copy_holding_its_envelope_sustain_equals_a_fresh_one_after_any_change)
{
	CutoffFixture c;
	plx_test::JxvFixture rf;
	FullJxvParam<ParModMulExp<2, 1> > reso;
	rf.bind(reso, new ParamFilterReso, 1);
	for (FullJxvParamBase* m : { static_cast<FullJxvParamBase*>(&c.master), static_cast<FullJxvParamBase*>(&reso) })
	{
		mppi::AdsrModWrapper& env = m->use_adsr_mod();
		env.use_param_atk()->set_val(0);
		env.use_param_dcy()->set_val(0);
		env.use_param_sus_lvl()->set_val(0.5);
		// Endless: the sustain stays flat.
		env.use_param_sus_time()->set_val(300);
		env.use_param_amt()->set_val(0.3);
	}
	dynamic_cast<mppi::MidiModParam&>(c.master.use_param()).set_sensibility(0.5f);
	FullJxvParamBase* master_ptr = &c.master;
	mppi::TimeUnit* unit_ptr = &c.f.reg.get_time_unit();
	auto expect_fresh = [&](char const* what) {
		ParamPhantomMulExp<100, 12> fresh;
		fresh.set_master_param(*master_ptr, *unit_ptr);
		fresh.set_inertia_time(0);
		fresh.update_adsr();
		fresh.update_lfo();
		fresh.note_on(60, 1);
		for (int t = 0; t < 3; ++t)
		{
			c.phantom.tick(64);
			fresh.tick(64);
		}
		EXPECT_EQ(c.phantom.get_val(), fresh.get_val()) << what;
	};
	c.master.use_param().set_norm_val(0.3f);
	c.phantom.update_adsr();
	c.phantom.note_on(60, 1);
	expect_fresh("start");
	c.master.use_param().set_norm_val(0.6f);
	expect_fresh("base");
	c.src.publish(0.7f, -1);
	expect_fresh("modulation");
	for (FullJxvParamBase* m : { static_cast<FullJxvParamBase*>(&c.master), static_cast<FullJxvParamBase*>(&reso) })
	{
		m->use_adsr_mod().use_param_amt()->set_val(-0.4);
	}
	c.phantom.update_adsr();
	expect_fresh("envelope amount");
	c.master.use_lfo_mod().use_param_depth()->set_val(0.2);
	c.phantom.update_lfo();
	expect_fresh("LFO on");
	c.master.use_lfo_mod().use_param_depth()->set_val(0);
	c.phantom.update_lfo();
	expect_fresh("LFO off");
	// Nothing but the master's mapping and range changes: the same base, no
	// modulation, the same envelope.
	c.src.publish(0, -1);
	expect_fresh("no modulation");
	reso.use_param().set_norm_val(0.6f);
	master_ptr = &reso;
	unit_ptr = &rf.reg.get_time_unit();
	c.phantom.set_master_param(reso, rf.reg.get_time_unit());
	expect_fresh("other master at the same base");
	EXPECT_LT(c.phantom.get_val(), 100);
}

// Two copies with running envelopes, started at other times and then both on
// the sustain while the base moves, take each other's conversions where
// their inputs agree: each reads, tick for tick, what the same copy reads
// alone on a master of its own.
TEST(ParamPhantom, copies_with_envelopes_sharing_a_master_read_what_each_reads_alone)
{
	CutoffFixture shared;
	CutoffFixture alone_arr[2];
	auto set_env = [] (FullJxvParamBase& m) {
		mppi::AdsrModWrapper& env = m.use_adsr_mod();
		env.use_param_atk()->set_val(0.05);
		env.use_param_dcy()->set_val(0.1);
		env.use_param_sus_lvl()->set_val(0.5);
		env.use_param_sus_time()->set_val(300);
		env.use_param_amt()->set_val(0.3);
	};
	ParamPhantomMulExp<100, 12> other;
	other.set_master_param(shared.master, shared.f.reg.get_time_unit());
	ParamPhantomMulExp<100, 12>* const copy_arr[2][2] = {
		{ &shared.phantom, &alone_arr[0].phantom },
		{ &other, &alone_arr[1].phantom },
	};
	FullJxvParamBase* const master_arr[3] = { &shared.master, &alone_arr[0].master, &alone_arr[1].master };
	for (FullJxvParamBase* m : master_arr)
	{
		set_env(*m);
		m->use_param().set_norm_val(0.3f);
	}
	for (auto const& pair : copy_arr)
	{
		for (ParamPhantomMulExp<100, 12>* p : pair)
		{
			p->set_inertia_time(0.01f);
			p->update_adsr();
		}
	}
	for (int t = 0; t < 400; ++t)
	{
		// The second note starts later, in another section of its envelope.
		const int start_arr[2] = { 0, 7 };
		for (int k = 0; k < 2; ++k)
		{
			if (t == start_arr[k])
			{
				copy_arr[k][0]->note_on(60, 0.8f);
				copy_arr[k][1]->note_on(60, 0.8f);
			}
		}
		// The base moves as a morph moves it, once the envelopes rest.
		if (t >= 200 && t % 3 == 0)
		{
			for (FullJxvParamBase* m : master_arr)
			{
				m->use_param().set_norm_val(0.3f + float(t - 200) * 0.002f);
			}
		}
		for (int k = 0; k < 2; ++k)
		{
			copy_arr[k][0]->tick(64);
			copy_arr[k][1]->tick(64);
			ASSERT_EQ(copy_arr[k][0]->get_val(), copy_arr[k][1]->get_val()) << "copy " << k << ", tick " << t;
		}
	}
}

// Copies of one master share its last conversion where base and exponent
// agree: with their own keys' modulation, or with the same, each still reads
// the value of its own inputs, whichever copy converted last.
TEST(ParamPhantom, copies_of_one_master_read_the_value_of_their_own_inputs)
{
	CutoffFixture c;
	mppi::NormalizedParamInterface& param = c.master.use_param();
	auto& midi = dynamic_cast<mppi::MidiModParam&>(param);
	midi.set_poly_mode(true);
	midi.set_sensibility(0.5f);
	param.set_norm_val(0.4f);
	ParamPhantomMulExp<100, 12> other;
	other.set_master_param(c.master, c.f.reg.get_time_unit());
	other.set_inertia_time(0);
	const double lo = std::min(param.denormalize_val(0), param.denormalize_val(1));
	const double hi = std::max(param.denormalize_val(0), param.denormalize_val(1));
	auto expected = [&](int key) {
		const float x = param.get_mod(key) * (100.0f / 12.0f);
		return std::clamp(param.denormalize_val(0.4f) * double(safe_exp2(x)), lo, hi);
	};
	const struct { const char* _what; float _val_60; float _val_61; } step_arr[] =
	{
		{ "own keys' modulation", 0.4f, 0.9f },
		{ "the same modulation", 0.7f, 0.7f },
		{ "one key's modulation moved", 0.7f, 0.2f },
	};
	for (auto const& st : step_arr)
	{
		c.src.publish(st._val_60, 60);
		c.src.publish(st._val_61, 61);
		// Each note converts once more after the other copy did.
		c.phantom.note_on(60, 1);
		other.note_on(61, 1);
		c.phantom.tick(64);
		other.tick(64);
		EXPECT_EQ(c.phantom.get_val(), expected(60)) << st._what;
		EXPECT_EQ(other.get_val(), expected(61)) << st._what;
		c.phantom.note_on(60, 1);
		EXPECT_EQ(c.phantom.get_val(), expected(60)) << st._what << ", again";
	}
}

// Copies of one master share its last conversion only where the kind of
// copy, the base and the modulation agree: copies of other kinds, or with
// their own keys' modulation, on the same master each read the value of
// their own inputs, whichever converted last and at every step of a glide.
TEST(ParamPhantom, copies_of_any_kind_on_one_master_read_the_value_of_their_own_inputs)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > master;
	f.bind(master, new ParamVoiceVol, 1);
	auto& midi = dynamic_cast<mppi::MidiModParam&>(master.use_param());
	mppi::ModSrc src;
	mppi::ModChannel chn;
	chn.set_source(&src);
	chn.add_dest(&midi.use_dest(0));
	midi.set_poly_mode(true);
	midi.set_sensibility(0.25f);
	const double lo = master.use_param().denormalize_val(0);
	const double hi = master.use_param().denormalize_val(1);
	ParamPhantomAdditive<1, 1> add_a;
	ParamPhantomAdditive<1, 1> add_b;
	ParamPhantomAdditive<50, 1> add_50;
	ParamPhantomVca vca;
	struct Copy { ParamPhantomBase* _ptr; int _key; char const* _what; };
	const Copy copy_arr[] = {
		{ &add_a, 60, "sum, key 60" },
		{ &add_b, 61, "sum, key 61" },
		{ &add_50, 60, "sum times 50, key 60" },
		{ &vca, 60, "amplifier, key 60" },
	};
	auto expected = [&] (Copy const& c, float base) {
		const float m = master.use_param().get_mod(c._key);
		const double b = master.use_param().denormalize_val(base);
		if (c._ptr == &vca)
		{
			return std::clamp(b * double(safe_exp2(4 * m)), 0.0, 4.0);
		}
		const double n = (c._ptr == &add_50) ? 50 : 1;
		return std::clamp(b + double(m) * n, lo, hi);
	};
	master.use_param().set_norm_val(0.25f);
	for (Copy const& c : copy_arr)
	{
		c._ptr->set_master_param(master, f.reg.get_time_unit());
		c._ptr->set_inertia_time(0.01f);
		c._ptr->note_on(c._key, 1);
	}
	// The glide every copy runs on its own.
	dsp::ParamInertia glide;
	glide.set_inertia_time(0.01f);
	const struct { float _mod_60; float _mod_61; } mod_arr[] = { { 0, 0 }, { 0.5f, 0.5f }, { 0.5f, -0.5f } };
	int t = 0;
	for (auto const& mod : mod_arr)
	{
		src.publish(mod._mod_60, 60);
		src.publish(mod._mod_61, 61);
		for (int k = 0; k < 10; ++k, ++t)
		{
			if (k == 0 || k == 5)
			{
				master.use_param().set_norm_val((t % 10 == 0) ? 0.75f : 0.375f);
			}
			const float target = master.use_param().get_norm_val();
			if (target != glide.get_target())
			{
				glide.set_val(target);
			}
			glide.tick(64);
			// Every copy converts first, then last.
			for (int n = 0; n < 4; ++n)
			{
				copy_arr[(t % 2 == 0) ? n : 3 - n]._ptr->tick(64);
			}
			for (Copy const& c : copy_arr)
			{
				EXPECT_EQ(c._ptr->get_val(), expected(c, glide.get_val())) << c._what << ", tick " << t;
			}
		}
	}
}

TEST(ParamPhantom, a_steady_copy_given_another_master_follows_the_new_one)
{
	// Both masters steady, so only the change of master can wake the copy.
	CutoffFixture a;
	CutoffFixture b;
	a.master.use_param().set_norm_val(0.25f);
	b.master.use_param().set_norm_val(0.75f);
	a.phantom.note_on(60, 1);
	for (int t = 0; t < 4; ++t)
	{
		a.phantom.tick(64);
	}
	const double val_a = a.phantom.get_val();
	a.phantom.set_master_param(b.master, b.f.reg.get_time_unit());
	a.phantom.tick(64);
	b.phantom.note_on(60, 1);
	b.phantom.tick(64);
	EXPECT_NE(a.phantom.get_val(), val_a);
	EXPECT_EQ(a.phantom.get_val(), b.phantom.get_val());
	// The new master's writes reach it; the old one's no longer do.
	b.master.use_param().set_norm_val(0.5f);
	a.master.use_param().set_norm_val(0.1f);
	a.phantom.tick(64);
	b.phantom.tick(64);
	EXPECT_EQ(a.phantom.get_val(), b.phantom.get_val());
}

TEST(ParamPhantom, the_amplifier_copy_ignores_its_envelope_and_stays_within_0_to_4)
{
	VolFixture v;
	ParamPhantomVca vca;
	dsp::AdsrRC env;
	vca.set_env(env);
	vca.set_master_param(v.master, v.f.reg.get_time_unit());
	vca.set_inertia_time(0);
	mppi::AdsrModWrapper& adsr = v.master.use_adsr_mod();
	adsr.use_param_amt()->set_val(1);
	adsr.use_param_atk()->set_val(0);
	vca.update_adsr();
	vca.update_lfo();
	vca.note_on(60, 1);
	vca.tick(64);
	EXPECT_NEAR(vca.get_val(), 1, 1e-6);

	v.master.use_param().set_val(4);
	v.master.use_lfo_mod().use_param_depth()->set_val(1);
	v.master.use_lfo_mod().use_param_resync()->set_val(0);
	vca.update_lfo();
	for (int t = 0; t < 50; ++t)
	{
		vca.tick(1000);
		EXPECT_LE(vca.get_val(), 4);
		EXPECT_GE(vca.get_val(), 0);
	}
	v.master.use_param().set_val(0);
	vca.tick(64);
	EXPECT_DOUBLE_EQ(vca.get_val(), 0);
}

// The curve of each amount is worked out once and kept: after every change
// of the amount (its size, its sign, back to one seen before) the copy
// reads the curve of the amount it has now.
TEST(ParamPhantom, sync_speed_reads_the_curve_of_its_present_amount)
{
	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > master;
	f.bind(master, new ParamOscSyncPosSpeed(0), 0.2352941);
	auto& midi = dynamic_cast<mppi::MidiModParam&>(master.use_param());
	mppi::ModSrc src;
	mppi::ModChannel chn;
	chn.set_source(&src);
	chn.add_dest(&midi.use_dest(0));
	ParamPhantomSyncSpd phantom;
	phantom.set_master_param(master, f.reg.get_time_unit());
	phantom.set_inertia_time(0);
	phantom.note_on(60, 1);
	const float base = master.use_param().get_norm_val();
	const struct { float _sens; float _mod; } step_arr[] = {
		{ 0.5f, 0.5f }, { 0.5f, 0.25f }, { -0.5f, 0.25f }, { 0.25f, 0.25f }, { 0.5f, 0.25f }, { 0, 0.25f }, { 1, -1 },
	};
	for (auto const& st : step_arr)
	{
		midi.set_sensibility(st._sens);
		src.publish(st._mod, -1);
		phantom.tick(64);
		const double sens = midi.get_sensibility();
		const double raw = (sens != 0) ? master.use_param().get_mod(60) / sens : 0.0;
		const double mod = ParamPhantomSyncSpd::weigh(sens, raw)
			+ (ParamPhantomSyncSpd::weigh(0.0f, 0.0f) + ParamPhantomSyncSpd::weigh(0.0f, 0.0f));
		const double expected = std::clamp(2 * mod + master.use_param().denormalize_val(base), -4.0, 4.0);
		EXPECT_EQ(phantom.get_val(), expected) << "sensitivity " << st._sens << ", modulation " << st._mod;
	}
}

TEST(ParamPhantom, sync_speed_weighs_each_modulation_by_the_speed_curve)
{
	EXPECT_DOUBLE_EQ(ParamPhantomSyncSpd::weigh(1, 0.5), 0.5);
	EXPECT_NEAR(ParamPhantomSyncSpd::weigh(0.5, 1), 15.0 / 255, 1e-12);
	EXPECT_NEAR(ParamPhantomSyncSpd::weigh(-0.5, 1), -15.0 / 255, 1e-12);
	EXPECT_DOUBLE_EQ(ParamPhantomSyncSpd::weigh(0, 1), 0);

	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > master;
	f.bind(master, new ParamOscSyncPosSpeed(0), 0.2352941);
	ParamPhantomSyncSpd phantom;
	phantom.set_master_param(master, f.reg.get_time_unit());
	phantom.set_inertia_time(0);
	phantom.tick(64);
	EXPECT_NEAR(phantom.get_val(), 0.2352941, 1e-6);

	// Full depth on a square wave: never beyond -4..4.
	master.use_param().set_val(4);
	master.use_lfo_mod().use_param_depth()->set_val(1);
	master.use_lfo_mod().use_param_wf()->set_val(2);
	master.use_lfo_mod().use_param_resync()->set_val(0);
	phantom.update_lfo();
	for (int t = 0; t < 50; ++t)
	{
		phantom.tick(1000);
		EXPECT_LE(phantom.get_val(), 4);
		EXPECT_GE(phantom.get_val(), -4);
	}
}


// A copy with an LFO and an envelope on a volume master, both running.
struct RereadFixture
{
	// per_note_flag: the depth follows a per-note modulation, given for
	// key 67 only.
	explicit RereadFixture(int wf, bool per_note_flag = false)
	{
		f.bind(master, new ParamVoiceVol, 1);
		phantom.set_master_param(master, f.reg.get_time_unit());
		phantom.set_sample_freq(44100);
		mppi::LfoModWrapper& lfo = master.use_lfo_mod();
		if (per_note_flag)
		{
			lfo.set_poly_mode(true);
			auto& midi = dynamic_cast<mppi::MidiModParam&>(*lfo.use_param_depth());
			midi.set_sensibility(0.5f);
			chn.set_source(&src);
			chn.add_dest(&midi.use_dest(0));
			src.publish(1, 67);
		}
		lfo.use_param_per()->set_val(0.1);
		lfo.use_param_depth()->set_val(0.5);
		lfo.use_param_wf()->set_val(wf);
		lfo.use_param_resync()->set_val(0.3);
		mppi::AdsrModWrapper& env = master.use_adsr_mod();
		env.use_param_atk()->set_val(0.05);
		env.use_param_dcy()->set_val(0.1);
		env.use_param_sus_lvl()->set_val(0.5);
		env.use_param_sus_time()->set_val(2);
		env.use_param_rls()->set_val(0.1);
		env.use_param_amt()->set_val(0.4);
		env.use_param_velo()->set_val(0.3);
		// As a voice: the key first, the settings read for it, then the
		// note that starts the envelope.
		phantom.note_on(60, 0.8f);
		phantom.update_lfo();
		phantom.update_adsr();
		phantom.note_on(60, 0.8f);
		for (int t = 0; t < 7; ++t)
		{
			phantom.tick(64);
		}
	}

	// Every setting written again with its own value: the next reread
	// takes them all, as one after any change did before.
	void touch_all()
	{
		mppi::LfoModWrapper& lfo = master.use_lfo_mod();
		for (mppi::NormalizedParamInterface* p : std::initializer_list<mppi::NormalizedParamInterface*> {
			lfo.use_param_per(), lfo.use_param_depth(), lfo.use_param_wf(), lfo.use_param_sh(),
			lfo.use_param_smooth(), lfo.use_param_resync() })
		{
			p->set_val(p->get_val());
		}
		mppi::AdsrModWrapper& env = master.use_adsr_mod();
		for (mppi::NormalizedParamInterface* p : std::initializer_list<mppi::NormalizedParamInterface*> {
			env.use_param_atk(), env.use_param_dcy(), env.use_param_sus_time(), env.use_param_rls(),
			env.use_param_sus_lvl(), env.use_param_amt(), env.use_param_velo() })
		{
			p->set_val(p->get_val());
		}
	}

	std::vector<double> run_after_reread()
	{
		phantom.update_lfo();
		phantom.update_adsr();
		std::vector<double> out;
		for (int t = 0; t < 80; ++t)
		{
			phantom.tick(64);
			out.push_back(phantom.get_val());
			out.push_back(phantom.get_cur_phase());
		}
		return out;
	}

	plx_test::JxvFixture f;
	FullJxvParam<ParModAdditive<1, 1> > master;
	ParamPhantomAdditive<1, 1> phantom;
	mppi::ModSrc src;
	mppi::ModChannel chn;
};

// A reread after one setting moved takes only that one; the copy then runs
// bit for bit as one that took every setting again, the setters with side
// effects included (the chaotic sine starts its wait over at every reread,
// an amount turned off clears the envelope).
TEST(ParamPhantomReread, a_copy_rereading_only_the_moved_setting_runs_as_one_rereading_all)
{
	constexpr int WF_SINE = 0;
	constexpr int WF_CHAOSIN = 7;
	struct Case
	{
		char const* what;
		int wf;
		void (*change)(FullJxvParamBase& m);
	};
	const Case case_arr[] =
	{
		{ "period", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_per()->set_val(0.13); } },
		{ "depth", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_depth()->set_val(0.7); } },
		{ "depth off", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_depth()->set_val(0); } },
		{ "waveform", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_wf()->set_val(1); } },
		{ "hold", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_sh()->set_val(0.25); } },
		{ "smoothing", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_smooth()->set_val(0.4); } },
		{ "resync", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_resync()->set_val(0.6); } },
		{ "free running", WF_SINE, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_resync()->set_val(1); } },
		{ "chaotic sine, depth", WF_CHAOSIN, [] (FullJxvParamBase& m) { m.use_lfo_mod().use_param_depth()->set_val(0.6); } },
		{ "chaotic sine, attack", WF_CHAOSIN, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_atk()->set_val(0.02); } },
		{ "attack", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_atk()->set_val(0.2); } },
		{ "decay", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_dcy()->set_val(0.3); } },
		{ "sustain time", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_sus_time()->set_val(1); } },
		{ "release", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_rls()->set_val(0.4); } },
		{ "sustain level", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_sus_lvl()->set_val(0.8); } },
		{ "envelope amount", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_amt()->set_val(-0.6); } },
		{ "envelope off", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_amt()->set_val(0); } },
		{ "velocity", WF_SINE, [] (FullJxvParamBase& m) { m.use_adsr_mod().use_param_velo()->set_val(0.9); } },
	};
	for (Case const& c : case_arr)
	{
		RereadFixture some(c.wf);
		RereadFixture all(c.wf);
		c.change(some.master);
		c.change(all.master);
		all.touch_all();
		EXPECT_EQ(some.run_after_reread(), all.run_after_reread()) << c.what;
	}
}

// Another key or tempo reads every setting again (here a depth modulated
// per note, and the period's seconds), and the next reread takes the ones
// that moved since.
TEST(ParamPhantomReread, another_key_or_tempo_rereads_every_setting)
{
	for (bool key_flag : { true, false })
	{
		RereadFixture some(0, key_flag);
		RereadFixture all(0, key_flag);
		for (RereadFixture* fx : { &some, &all })
		{
			if (key_flag)
			{
				fx->phantom.note_on(67, 0.8f);
			}
			else
			{
				fx->f.reg.get_time_unit().set_tempo(97);
			}
		}
		all.touch_all();
		EXPECT_EQ(some.run_after_reread(), all.run_after_reread()) << (key_flag ? "key" : "tempo");
		some.master.use_lfo_mod().use_param_per()->set_val(0.2);
		all.master.use_lfo_mod().use_param_per()->set_val(0.2);
		all.touch_all();
		EXPECT_EQ(some.run_after_reread(), all.run_after_reread()) << (key_flag ? "key, then period" : "tempo, then period");
	}
}

}  // namespace
