#include "synth/engine/Voice.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"
#include "synth/engine/SynthGroup.h"
#include "synth/engine/VoiceMixer.h"

#include "brn/archi/CpuId.h"
#include "dsp/Downsampler2x.h"
#include "dsp/KernelIsa.h"
#include "dsp/fast_exp2.h"
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrVelo.h"

#include "app/synth/support/LoopSample.h"
#include "app/synth/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

plx_test::LoopSample make_saw()
{
	return plx_test::LoopSample(100, [](double ph) { return 2 * ph - 1; });
}

// The kernels' one-time set-up, made by the first voice, chooses AVX2 where
// the processor has it: it comes first, so the choice here holds.
void use_kernels(bool avx2_flag)
{
	CpuOpt::setup();
	dsp::KernelIsa::use_avx2(avx2_flag);
}

// The voice settings of the lane tests: a filter that rings, the sub
// oscillator, noise, spread and a detuned second oscillator, so every lane
// carries its own signal.
void set_lane_voice_params(plx_test::VoiceFixture& fx)
{
	fx.core.set_sub_usage_from_mixer(true);
	fx.set_param(SynthCore::VoiceParam_CUTOFF, 1500);
	fx.set_param(SynthCore::VoiceParam_RESO, 4);
	fx.set_param(SynthCore::VoiceParam_SUB_GAIN, 0.5);
	fx.set_param(SynthCore::VoiceParam_SUB_BRIGHT, 0.4);
	fx.set_param(SynthCore::VoiceParam_NOISE_GAIN, 0.2);
	fx.set_param(SynthCore::VoiceParam_SPREAD, 0.3);
	fx.set_osc_param(1, OscWrapperMulti::PhantomIndex_SLAVE_COARSE, -5);
}

// What the synth core's block does around its voices, with the voices
// rendered one by one in their order. The core keeps its masters' change
// sums only as it renders: here a sum that moves at every block makes the
// voices read their masters' counts at every tick.
class OneByOneFrame
{
public:
	explicit OneByOneFrame(plx_test::VoiceFixture& f)
	:	_f(f)
	,	_mixer(f.reg, *f.bufs)
	{
		for (dsp::Downsampler2x<8>& decim : _decim_arr)
		{
			decim.set_coefs(SynthCore::DECIM_COEF_ARR);
		}
		for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
		{
			f.voice(v).set_master_sums(_sum, _sum, _sum);
		}
	}

	void process_block(long nbr_spl, int nbr_v)
	{
		SynthCore& core = _f.core;
		const long len = nbr_spl * core.get_ovrspl();
		++_sum;
		core.reset_noise_buffers();
		if (core.take_span(len))
		{
			core.tick(core.get_span_tick_len());
		}
		_mixer.process_block_start(len);
		for (int v = 0; v < nbr_v; ++v)
		{
			if (_f.voice(v).is_active())
			{
				_mixer.process_block_voice();
				_f.voice(v).process_block(len);
			}
		}
		_mixer.process_block_end();
		if (core.get_ovrspl() == 2)
		{
			for (int b = 0; b < ScratchBufArray::NBR_VOICE_BUS; ++b)
			{
				float* buf_ptr = _f.row(ScratchBufArray::Buf_VOICE_BUS_BEG + b);
				_decim_arr[b].process_block(buf_ptr, buf_ptr, nbr_spl);
			}
			_mixer.forget_rows();
		}
	}

private:
	plx_test::VoiceFixture& _f;
	VoiceMixer _mixer;
	dsp::Downsampler2x<8> _decim_arr[ScratchBufArray::NBR_VOICE_BUS];
	unsigned int _sum = 0;
};

// The first fixture as the reference, its voices one by one, the other
// through the synth core; both set up with the lane settings.
class CorePair
{
public:
	explicit CorePair(int nbr_v) : _one_by_one(_f[0]), _nbr_v(nbr_v) {}

	plx_test::VoiceFixture& operator[](int k) { return _f[k]; }
	plx_test::VoiceFixture* begin() { return _f; }
	plx_test::VoiceFixture* end() { return _f + 2; }

	void render(int k, long nbr_spl)
	{
		if (k == 0)
		{
			_one_by_one.process_block(nbr_spl, _nbr_v);
		}
		else
		{
			_f[1].core.process_block(nbr_spl);
		}
	}

	void set_up(int k, int ovrspl, bool sub_flag, float sub_bright)
	{
		plx_test::VoiceFixture& fx = _f[k];
		fx.core.set_ovrspl(ovrspl);
		set_lane_voice_params(fx);
		fx.set_param(SynthCore::VoiceParam_SUB_BRIGHT, sub_bright);
		if (! sub_flag)
		{
			fx.core.set_sub_usage_from_mixer(false);
			fx.set_param(SynthCore::VoiceParam_SUB_GAIN, 0);
		}
		// The core's own block decides whether the sub is used; the
		// reference keeps what its set-up block decided. Without the sub at
		// the host rate, that block is the core's own: no decimator is left
		// behind.
		if (sub_flag)
		{
			render(k, 8);
		}
		else
		{
			fx.core.process_block(8);
		}
	}

private:
	plx_test::VoiceFixture _f[2];
	OneByOneFrame _one_by_one;
	int _nbr_v;
};

}  // namespace

TEST(Voice, a_new_voice_is_free_and_plays_hard_sync_without_sample)
{
	Voice v;
	EXPECT_FALSE(v.is_active());
	EXPECT_FALSE(v.is_key_on());
	EXPECT_EQ(v.get_group_id(), -1);
	EXPECT_EQ(v.get_note_id(), -1);
	EXPECT_EQ(v.evaluate_activity(), 0);
	EXPECT_EQ(v.get_note_freq(), 1000);
	EXPECT_EQ(v.get_cur_base_pitch(), 48);
	for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
	{
		OscWrapperMulti const& o = v.use_osc(osc);
		EXPECT_EQ(o.get_sample_len(), -1);
		EXPECT_FALSE(o.has_sample());
		EXPECT_EQ(&o.use_cur_osc(), &o.use_osc_step());
		EXPECT_EQ(o.get_sync_style(), -1);
	}
	plx_test::VoiceFixture f;
	EXPECT_EQ(f.voice(5).get_index(), 5);
	EXPECT_EQ(f.voice(5).use_osc(1).get_sync_style(), ParamOscSyncStyle::Mode_STEP);
}

TEST(Voice, a_note_without_a_held_note_on_its_channel_never_glides)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(3, 60, 60, 0.5f, 1, false);
	EXPECT_EQ(v.get_cur_base_pitch(), 60);
	EXPECT_TRUE(v.is_active());
	EXPECT_TRUE(v.is_key_on());
	EXPECT_EQ(v.get_group_id(), 3);
	EXPECT_EQ(v.get_note_id(), 60);
	// Reset: the envelope starts its attack from silence.
	EXPECT_EQ(v.use_env().get_cur_section(), 1);
}

TEST(Voice, a_glide_starts_at_the_nearest_held_pitch_the_lower_voice_on_ties)
{
	const struct
	{
		float _pitch;
		float _start;
	} case_arr[] = { { 70, 72 }, { 66, 60 }, { 61, 60 }, { 90, 72 } };
	for (auto const& c : case_arr)
	{
		plx_test::VoiceFixture f;
		f.voice(0).set_note_on(0, 60, 60, 0, 1, true);
		f.voice(1).set_note_on(0, 72, 72, 0, 1, true);
		SynthGroup& grp = f.core.use_group(0);
		grp.set_latest_note_on_voice(1);
		Voice& v = f.voice(2);
		v.set_note_on(0, int(c._pitch), c._pitch, 0.1f, 1, true);
		EXPECT_EQ(v.get_cur_base_pitch(), c._start) << c._pitch;
		// The glide reaches the note after the portamento time.
		for (int b = 0; b < 80; ++b)
		{
			f.render(v);
		}
		EXPECT_FLOAT_EQ(v.get_cur_base_pitch(), c._pitch);
	}
}

TEST(Voice, a_legato_note_glides_without_restarting_envelope_or_oscillators)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0.05f, 1, true);
	f.core.use_group(0).set_latest_note_on_voice(0);
	for (int b = 0; b < 50; ++b)
	{
		f.render(v);
	}
	const int section = v.use_env().get_cur_section();
	ASSERT_GT(section, 1);
	v.set_note_on(0, 64, 64, 0.05f, 1, false);
	EXPECT_EQ(v.use_env().get_cur_section(), section);
	EXPECT_EQ(v.get_cur_base_pitch(), 60);
	f.render(v);
	EXPECT_GT(v.get_cur_base_pitch(), 60);

	// Once the held voice is released, the same call retriggers: the note
	// still sounding fades out first, then the envelope starts again.
	v.set_note_off(0);
	v.set_note_on(0, 67, 67, 0.05f, 1, false);
	EXPECT_EQ(v.get_note_id(), 67);
	EXPECT_NE(v.use_env().get_cur_section(), 1);
	f.render(v, long(Voice::STEAL_FADE_S * 44100));
	EXPECT_EQ(v.use_env().get_cur_section(), 1);
}

// A voice taken from a sounding note fades that note out over the steal
// time, sample by sample down to 0, and the new note starts from silence:
// no step anywhere in the buses.
TEST(Voice, a_stolen_voice_fades_its_note_out_before_the_new_note_starts)
{
	plx_test::VoiceFixture f;
	plx_test::LoopSample saw = make_saw();
	Voice& v = f.voice(0);
	v.set_sample_data(0, saw);
	v.set_note_on(0, 60, 60, 0, 1, true);
	for (int b = 0; b < 20; ++b)
	{
		f.render(v);
	}
	ASSERT_GT(v.use_env().get_val(), 0.5f);
	v.set_note_on(0, 72, 72, 0, 1, true);
	const long fade = long(Voice::STEAL_FADE_S * 44100);
	ASSERT_LE(fade, 128);
	f.render(v, fade);
	float const* bus = f.row(ScratchBufArray::Buf_BUS_1);
	double prev = std::fabs(bus[0]);
	double peak = prev;
	for (long i = 1; i < fade; ++i)
	{
		peak = std::max(peak, double(std::fabs(bus[i])));
	}
	EXPECT_GT(peak, 0.01);
	// The last samples of the fade are close to 0.
	EXPECT_LT(std::fabs(bus[fade - 1]), peak * 0.05);
	// The new note is on, its envelope starting from 0.
	EXPECT_EQ(v.get_note_id(), 72);
	EXPECT_EQ(v.use_env().get_cur_section(), 1);
	EXPECT_LT(v.use_env().get_val(), 0.01f);
}

// A note that starts from silence runs its envelopes from its own first
// sample: two blocks on, an envelope stands where it stands whatever the
// length of the first block. The host's block that ends just after the note
// must not hold the attack back until the next block.
// A program change hands a sounding voice another sample: it fades out in a
// millisecond on the sample it had, with no step into its filters, and the
// next note plays the new one. Given back the sample it plays, it plays on;
// when its store lets the old sample go, the new one comes in at once. A
// voice at rest takes a sample at once.
TEST(Voice, a_sounding_voice_takes_a_new_sample_only_after_fading_out_on_the_old_one)
{
	plx_test::LoopSample saw = make_saw();
	plx_test::LoopSample square(100, [](double ph) { return (ph < 0.5) ? 1.0 : -1.0; });
	const long fade = long(Voice::SAMPLE_FADE_S * 44100);
	for (int remove_flag = 0; remove_flag < 2; ++remove_flag)
	{
		SCOPED_TRACE(remove_flag ? "removed" : "replaced");
		plx_test::VoiceFixture f;
		Voice& v = f.voice(0);
		v.set_sample_data(0, saw);
		v.set_note_on(0, 60, 60, 0, 1, true);
		for (int b = 0; b < 20; ++b)
		{
			f.render(v, 128);
		}
		// A whole period of the note and more.
		const float before = f.peak(ScratchBufArray::Buf_BUS_1, 128);
		ASSERT_GT(before, 0.01f);
		// The same sample again changes nothing.
		v.set_sample_data(0, saw);
		EXPECT_FALSE(v.has_sample_waiting());
		if (remove_flag)
		{
			v.remove_sample_data(0);
		}
		else
		{
			v.set_sample_data(0, square);
		}
		EXPECT_TRUE(v.has_sample_waiting());
		EXPECT_EQ(v.use_osc(0).get_sample_data(), &saw.use_sample_data());
		f.render(v, 128);
		float const* bus = f.row(ScratchBufArray::Buf_BUS_1);
		for (long i = 1; i < fade; ++i)
		{
			ASSERT_LE(std::fabs(bus[i]), before * 1.01f) << i;
		}
		for (long i = fade; i < 128; ++i)
		{
			ASSERT_EQ(bus[i], 0.0f) << i;
		}
		EXPECT_FALSE(v.is_active());
		EXPECT_FALSE(v.has_sample_waiting());
		EXPECT_EQ(v.use_osc(0).get_sample_data(), remove_flag ? nullptr : &square.use_sample_data());
	}

	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_sample_data(0, saw);
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	v.set_sample_data(0, square);
	// A note for the fading voice starts on the new sample.
	v.set_note_on(0, 64, 64, 0, 1, true);
	v.end_sample_fade();
	EXPECT_EQ(v.use_osc(0).get_sample_data(), &square.use_sample_data());
	f.render(v, 128);
	EXPECT_TRUE(v.is_active());
	EXPECT_EQ(v.get_note_id(), 64);
	// At rest: at once.
	v.deactivate();
	v.set_sample_data(0, saw);
	EXPECT_EQ(v.use_osc(0).get_sample_data(), &saw.use_sample_data());
}

TEST(Voice, a_note_from_silence_runs_its_envelopes_from_its_first_sample)
{
	const struct
	{
		const char* _name;
		Voice::Category _cat;
		int _index;
	} probe_arr[] = {
		{ "cutoff", Voice::Category_VOICE, Voice::ParamIndex_CUTOFF },
		{ "oscillator 1 fine", Voice::Category_OSC_1, OscWrapperMulti::PhantomIndex_MASTER_FINE },
		{ "oscillator 2 fine", Voice::Category_OSC_2, OscWrapperMulti::PhantomIndex_MASTER_FINE },
	};
	constexpr long LEN = 128;
	for (auto const& p : probe_arr)
	{
		double ref = 0;
		for (long first : { LEN, 1L, 2L, 17L, 42L, 64L, LEN - 1 })
		{
			plx_test::VoiceFixture f;
			FullJxvParamBase& master = (p._cat == Voice::Category_VOICE)
				? f.param(p._index)
				: f.core.use_osc_param(int(p._cat)).use_mod(p._index);
			// An attack of 0.02 beats, 441 samples at 120 BPM.
			master.use_adsr_mod().use_param_amt()->set_val(0.5);
			master.use_adsr_mod().use_param_atk()->set_val(0.02);
			Voice& v = f.voice(0);
			v.update_env(p._cat, p._index);
			ParamPhantomBase const& copy = (p._cat == Voice::Category_VOICE)
				? v.use_phantom(p._index)
				: v.use_osc(int(p._cat)).use_phantom(p._index);
			v.set_note_on(0, 60, 60, 0, 1, true);
			const double at_start = copy.get_val();
			f.render(v, first);
			if (first < LEN)
			{
				f.render(v, LEN - first);
			}
			if (first == LEN)
			{
				ref = copy.get_val();
				// Under way, not at either end of the attack.
				ASSERT_NE(ref, at_start) << p._name;
				continue;
			}
			EXPECT_NEAR(copy.get_val(), ref, std::fabs(ref - at_start) * 1e-5) << p._name << ", first block " << first;
		}
	}
}

// A note from silence on a voice that sounded before starts its sub
// oscillator as on a voice that never sounded, however long the voice ran
// before (its last block ends where the host's block ends).
TEST(Voice, a_note_from_silence_starts_its_sub_as_a_fresh_voice_does)
{
	constexpr long LEN = 64;
	std::vector<float> ref;
	for (long before : { 0L, 1L, 17L, 40L, 87L })
	{
		plx_test::VoiceFixture f;
		f.set_param(SynthCore::VoiceParam_SUB_GAIN, 1);
		Voice& v = f.voice(0);
		if (before > 0)
		{
			v.set_note_on(0, 48, 48, 0, 1, true);
			for (long done = 0; done < before; done += LEN)
			{
				f.render(v, std::min(LEN, before - done));
			}
			v.deactivate();
		}
		v.set_note_on(0, 60, 60, 0, 1, true);
		f.render(v, LEN);
		float const* sub = f.row(ScratchBufArray::Buf_BUS_SUB);
		if (before == 0)
		{
			ref.assign(sub, sub + LEN);
			ASSERT_GT(f.peak(ScratchBufArray::Buf_BUS_SUB, LEN), 0.01f);
			continue;
		}
		for (long i = 0; i < LEN; ++i)
		{
			ASSERT_NEAR(sub[i], ref[size_t(i)], 1e-6f) << "after " << before << " samples, at " << i;
		}
	}
}

TEST(Voice, the_velocity_amount_scales_the_amplifier_by_the_squared_velocity)
{
	for (double amount : { 0.0, 1.0 })
	{
		plx_test::VoiceFixture f;
		f.param(SynthCore::VoiceParam_VCA).use_adsr_mod().use_param_velo()->set_val(amount);
		Voice& v = f.voice(0);
		v.update_env(Voice::Category_VOICE, Voice::ParamIndex_VCA);
		v.set_note_on(0, 60, 60, 0, 0.5f, true);
		f.render(v);
		const float vca = float(v.use_phantom(Voice::ParamIndex_VCA).get_val());
		EXPECT_FLOAT_EQ(v.get_amp_gain(), (amount == 0) ? vca : vca * 0.25f) << amount;
	}
}

TEST(Voice, a_note_off_releases_once_and_the_voice_ends_after_its_release)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_off(0);
	EXPECT_FALSE(v.is_active());
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	EXPECT_GE(v.evaluate_activity(), 0.5f);
	v.set_note_off(0);
	const int section = v.use_env().get_cur_section();
	v.set_note_off(0);
	EXPECT_EQ(v.use_env().get_cur_section(), section);
	EXPECT_FALSE(v.is_key_on());
	EXPECT_TRUE(v.is_active());
	EXPECT_LE(v.evaluate_activity(), 0.5f);
	int b = 0;
	for (; b < 10000 && v.is_active(); ++b)
	{
		f.render(v);
	}
	EXPECT_FALSE(v.is_active());
	EXPECT_EQ(v.get_group_id(), -1);
	EXPECT_EQ(v.get_note_id(), -1);
	EXPECT_EQ(v.evaluate_activity(), 0);
}

TEST(Voice, a_voice_without_a_sample_outputs_zeros_but_still_plays_noise)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0, 1, true);
	for (int b = 0; b < 20; ++b)
	{
		f.render(v);
		for (long i = 0; i < 64; ++i)
		{
			ASSERT_EQ(f.row(ScratchBufArray::Buf_BUS_1)[i], 0) << i;
			ASSERT_EQ(f.row(ScratchBufArray::Buf_BUS_2)[i], 0) << i;
		}
	}
	f.set_param(SynthCore::VoiceParam_NOISE_GAIN, 1);
	v.deactivate();
	v.set_note_on(0, 60, 60, 0, 1, true);
	for (int b = 0; b < 20; ++b)
	{
		f.render(v);
	}
	EXPECT_GT(f.peak(ScratchBufArray::Buf_BUS_1), 0.01f);
	EXPECT_GT(f.peak(ScratchBufArray::Buf_BUS_2), 0.01f);
}

TEST(Voice, a_loaded_sample_sounds_in_both_buses)
{
	plx_test::VoiceFixture f;
	plx_test::LoopSample saw = make_saw();
	Voice& v = f.voice(0);
	v.set_sample_data(0, saw);
	v.set_sample_data(1, saw.use_sample_data(), saw.get_sample_freq());
	v.set_note_on(0, 60, 60, 0, 1, true);
	for (int b = 0; b < 40; ++b)
	{
		f.render(v);
	}
	EXPECT_GT(f.peak(ScratchBufArray::Buf_BUS_1), 0.05f);
	EXPECT_GT(f.peak(ScratchBufArray::Buf_BUS_2), 0.05f);
	v.remove_sample_data(0);
	v.remove_sample_data(1);
	for (int b = 0; b < 4; ++b)
	{
		f.render(v);
	}
	// The filters' tails decay; nothing new enters.
	EXPECT_LT(f.peak(ScratchBufArray::Buf_BUS_1), 0.05f);
}

TEST(Voice, the_sub_buses_are_left_alone_unless_the_sub_is_used)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.core.set_sub_usage_from_mixer(false);
	f.core.process_block(8);
	ASSERT_FALSE(f.core.is_using_sub());
	f.render(v);
	EXPECT_EQ(f.peak(ScratchBufArray::Buf_BUS_SUB), 0);
	EXPECT_EQ(f.row(ScratchBufArray::Buf_BUS_RM)[10], -1);

	f.core.set_sub_usage_from_mixer(true);
	f.core.process_block(8);
	ASSERT_TRUE(f.core.is_using_sub());
	for (int b = 0; b < 10; ++b)
	{
		f.render(v);
	}
	EXPECT_GT(f.peak(ScratchBufArray::Buf_BUS_SUB), 0.01f);
	// RM holds -(1 + s) for one voice: with the sub bus added it is -1.
	for (long i = 0; i < 64; ++i)
	{
		const float s = f.row(ScratchBufArray::Buf_BUS_SUB)[i];
		ASSERT_NEAR(f.row(ScratchBufArray::Buf_BUS_RM)[i], -(1 + s), 1e-6) << i;
	}
}

TEST(Voice, balance_and_spread_build_the_mix_matrix)
{
	const struct
	{
		float _bal;
		float _spread;
		dsp::StereoLevel _mat;
	} case_arr[] = {
		{ 0, 0, { 1, 0, 0, 1 } },
		{ 0, 1, { 0, 1, 1, 0 } },
		{ 0, 0.5f, { 0.5f, 0.5f, 0.5f, 0.5f } },
		{ 1, 0, { 0, 1, 0, 1 } },
		{ -1, 0, { 1, 0, 1, 0 } },
		{ 0.5f, 0, { 0.5f, 0.5f, 0, 1 } },
		{ -0.5f, 1, { 0.5f, 0.5f, 1, 0 } }
	};
	for (auto const& c : case_arr)
	{
		plx_test::VoiceFixture f;
		f.set_param(SynthCore::VoiceParam_BAL, c._bal);
		f.set_param(SynthCore::VoiceParam_SPREAD, c._spread);
		Voice& v = f.voice(0);
		v.set_note_on(0, 60, 60, 0, 1, true);
		f.render(v);
		dsp::StereoLevel const& m = v.use_mix_matrix();
		SCOPED_TRACE(::testing::Message() << "balance " << c._bal << " spread " << c._spread);
		EXPECT_NEAR(m._l2l, c._mat._l2l, 1e-6);
		EXPECT_NEAR(m._l2r, c._mat._l2r, 1e-6);
		EXPECT_NEAR(m._r2l, c._mat._r2l, 1e-6);
		EXPECT_NEAR(m._r2r, c._mat._r2r, 1e-6);
	}
}

TEST(Voice, cutoff_moves_the_sub_filter_and_resonance_does_not)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	f.set_param(SynthCore::VoiceParam_CUTOFF, 2000);
	v.set_note_on(0, 60, 60, 0, 1, true);
	v.deactivate();
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	const float cutoff = float(v.use_phantom(Voice::ParamIndex_CUTOFF).get_val());
	EXPECT_NEAR(cutoff, 2000, 1);
	EXPECT_EQ(v.use_filter(0).get_freq(), cutoff);
	EXPECT_EQ(v.use_filter(1).get_freq(), cutoff);
	EXPECT_EQ(v.use_sub().use_filter().get_freq(), cutoff);

	const float sub_reso = v.use_sub().use_filter().get_reso();
	f.set_param(SynthCore::VoiceParam_RESO, 4);
	v.deactivate();
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	const float reso = float(v.use_phantom(Voice::ParamIndex_RESO).get_val());
	EXPECT_EQ(v.use_filter(0).get_reso(), reso);
	EXPECT_EQ(v.use_filter(0).get_q(), reso);
	EXPECT_EQ(v.use_filter(1).get_q(), reso);
	EXPECT_EQ(v.use_sub().use_filter().get_reso(), sub_reso);
	float b0[3];
	float a0[3];
	float b1[3];
	float a1[3];
	v.use_filter(0).get_z_eq(b0, a0);
	v.use_filter(1).get_z_eq(b1, a1);
	for (int k = 0; k < 3; ++k)
	{
		EXPECT_EQ(b0[k], b1[k]);
		EXPECT_EQ(a0[k], a1[k]);
	}
}

// Cutoff, resonance or both in one tick: both filters hold the design of the
// values the copies give, bit for bit, and the sub follows the cutoff alone.
TEST(Voice, a_cutoff_and_a_resonance_moving_in_one_tick_design_the_filters_of_both)
{
	const struct
	{
		float _cutoff;
		float _reso;
	} step_arr[] = {
		{ 2000, 4 },
		{ 900, 4 },
		{ 900, 0.8f },
		{ 5000, 2.5f },
	};
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	for (auto const& s : step_arr)
	{
		SCOPED_TRACE(::testing::Message() << "cutoff " << s._cutoff << " resonance " << s._reso);
		f.set_param(SynthCore::VoiceParam_CUTOFF, s._cutoff);
		f.set_param(SynthCore::VoiceParam_RESO, s._reso);
		v.deactivate();
		v.set_note_on(0, 60, 60, 0, 1, true);
		f.render(v);
		const float cutoff = float(v.use_phantom(Voice::ParamIndex_CUTOFF).get_val());
		const float reso = float(v.use_phantom(Voice::ParamIndex_RESO).get_val());
		dsp::Filter2p own;
		own.set_type(v.use_filter(0).get_type());
		own.set_sample_freq(v.use_filter(0).get_sample_freq());
		own.set_freq(cutoff);
		own.set_reso(reso);
		own.set_q(reso);
		own.update_eq();
		EXPECT_EQ(v.use_sub().use_filter().get_freq(), cutoff);
		for (int chn = 0; chn < 2; ++chn)
		{
			EXPECT_TRUE(v.use_filter(chn).has_design_of(own)) << "filter " << chn;
			float b[3];
			float a[3];
			float ob[3];
			float oa[3];
			v.use_filter(chn).get_z_eq(b, a);
			own.get_z_eq(ob, oa);
			for (int k = 0; k < 3; ++k)
			{
				EXPECT_EQ(std::bit_cast<uint32_t>(b[k]), std::bit_cast<uint32_t>(ob[k])) << "filter " << chn << " b" << k;
				EXPECT_EQ(std::bit_cast<uint32_t>(a[k]), std::bit_cast<uint32_t>(oa[k])) << "filter " << chn << " a" << k;
			}
		}
	}
}

TEST(Voice, filter_types_map_band_pass_to_the_band_pass_prototype)
{
	Voice v;
	const struct
	{
		ParamFilterType::Mode _mode;
		dsp::Filter2p::Type _type;
	} case_arr[] = {
		{ ParamFilterType::Mode_LOW_PASS, dsp::Filter2p::Type_LOW_PASS },
		{ ParamFilterType::Mode_HIGH_PASS, dsp::Filter2p::Type_HIGH_PASS },
		{ ParamFilterType::Mode_BAND_PASS, dsp::Filter2p::Type_BAND_PASS }
	};
	for (auto const& c : case_arr)
	{
		v.set_filter_type(c._mode);
		v.set_sub_filter_type(c._mode);
		EXPECT_EQ(v.use_filter(0).get_type(), c._type);
		EXPECT_EQ(v.use_filter(1).get_type(), c._type);
		EXPECT_EQ(v.use_sub().use_filter().get_type(), c._type);
	}
}

TEST(Voice, pitch_sets_the_note_frequency_and_sub_coarse_twelve_doubles_the_sub)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 69, 69, 0, 1, true);
	f.render(v);
	// Equal temperament, A4 = 440 Hz, within a hundredth of a cent.
	const float a4 = 440;
	EXPECT_NEAR(v.get_note_freq(), a4, a4 * 6e-6);
	EXPECT_NEAR(v.use_sub().get_osc_freq(), a4, a4 * 6e-6);
	// Between octaves too.
	v.set_pitch_bend(1);
	EXPECT_NEAR(v.get_note_freq(), 440 * std::exp2(1.0 / 12), 440 * 6e-6);
	v.set_pitch_bend(12);
	EXPECT_NEAR(v.get_note_freq(), 2 * a4, a4 * 12e-6);
	EXPECT_EQ(v.get_cur_base_pitch(), 69);
	v.set_pitch_bend(0);

	f.set_param(SynthCore::VoiceParam_SUB_COARSE, 12);
	v.deactivate();
	v.set_note_on(0, 69, 69, 0, 1, true);
	f.render(v);
	EXPECT_NEAR(v.use_sub().get_osc_freq(), 2 * a4, a4 * 12e-6);
}

TEST(Voice, after_deactivate_the_voice_is_silent_until_started_again)
{
	plx_test::VoiceFixture f;
	Voice& v = f.voice(0);
	v.set_note_on(0, 60, 60, 0, 1, true);
	f.render(v);
	v.deactivate();
	EXPECT_FALSE(v.is_active());
	EXPECT_FALSE(v.is_key_on());
	EXPECT_EQ(v.get_group_id(), -1);
	// The envelope keeps its state until a clear or a reset note-on.
	EXPECT_NE(v.use_env().get_cur_section(), 0);
	v.clear_buffers();
	v.set_note_on(0, 60, 60, 0, 1, true);
	EXPECT_EQ(v.use_env().get_cur_section(), 1);
}

TEST(Voice, the_portamento_time_holds_at_every_rate)
{
	for (int factor : { 1, 2 })
	{
		plx_test::VoiceFixture f;
		f.core.set_ovrspl(factor);
		Voice& v = f.voice(0);
		v.set_note_on(0, 60, 60, 0, 1, true);
		f.core.use_group(0).set_latest_note_on_voice(0);
		v.set_note_on(0, 72, 72, 0.1f, 1, false);
		// 0.1 s: 4410 samples per unit of the factor, in blocks of 64.
		for (int b = 0; b < 68 * factor; ++b)
		{
			f.render(v);
		}
		EXPECT_LT(v.get_cur_base_pitch(), 72) << factor;
		for (int b = 0; b < 2 * factor; ++b)
		{
			f.render(v);
		}
		EXPECT_EQ(v.get_cur_base_pitch(), 72) << factor;
	}
}

// The AVX2 block kernels render a whole voice (both oscillators in hard sync,
// sub, noise, resonant filters) to the same bits as the SSE2 ones, in blocks
// of any length.
TEST(Voice, the_avx2_kernels_render_the_same_bits_as_sse2)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	plx_test::LoopSample saw = make_saw();
	plx_test::VoiceFixture f[2];
	for (plx_test::VoiceFixture& fx : f)
	{
		set_lane_voice_params(fx);
		fx.set_param(SynthCore::VoiceParam_NOISE_COLOR, -0.3);
		fx.set_osc_param(0, OscWrapperMulti::PhantomIndex_SLAVE_COARSE, 7);
		fx.core.process_block(8);
		Voice& v = fx.voice(0);
		v.set_sample_data(0, saw);
		v.set_sample_data(1, saw);
		v.set_note_on(0, 48, 48, 0, 0.8f, true);
	}
	const long lens[] = { 64, 37, 5, 128, 1, 64, 100, 3, 8, 64 };
	for (int rep = 0; rep < 3; ++rep)
	{
		for (long len : lens)
		{
			for (int k = 0; k < 2; ++k)
			{
				dsp::KernelIsa::use_avx2(k == 1);
				f[k].render(f[k].voice(0), len);
			}
			for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_SUB; ++b)
			{
				ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(len) * sizeof(float)))
					<< "bus " << b << " length " << len << " pass " << rep;
			}
		}
	}
	EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_1), 0.01f);
	EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_SUB), 0.001f);
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
}

// Voices cut around their oscillators' output stages and their filters: the
// output stages of four voices in the lanes of one vector and those of a
// fifth alone, the filters of four voices in lanes and those of a fifth
// alone, the envelopes of four side by side and one alone, and the four mixed
// into the buses in one pass while their gains hold, add into the buses the
// same bits as the voices rendered one by one, with either sync and with
// either set of kernels.
TEST(Voice, voices_with_their_filters_in_lanes_render_as_one_by_one)
{
	const ParamOscSyncStyle::Mode style_arr[] = { ParamOscSyncStyle::Mode_STEP, ParamOscSyncStyle::Mode_FADE };
	const int note_arr[] = { 48, 55, 60, 64, 71 };
	constexpr int NBR_V = 5;
	plx_test::LoopSample saw = make_saw();
	const int nbr_isa = brn::archi::CpuId::_instance._avx2_flag ? 2 : 1;
	int steady_cnt = 0;
	for (int pass = 0; pass < 2 * nbr_isa; ++pass)
	{
		const ParamOscSyncStyle::Mode style = style_arr[pass % 2];
		use_kernels(pass >= 2);
		plx_test::VoiceFixture f[2];
		for (plx_test::VoiceFixture& fx : f)
		{
			set_lane_voice_params(fx);
			fx.core.process_block(8);
			for (int v = 0; v < NBR_V; ++v)
			{
				Voice& voice = fx.voice(v);
				for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
				{
					voice.set_sample_data(osc, saw);
					voice.set_sync_style(osc, style);
				}
				voice.set_note_on(0, note_arr[v], float(note_arr[v]), 0, 0.5f + 0.1f * float(v), true);
			}
		}
		alignas(64) static float row_arr[NBR_V][3][ScratchBufArray::MAX_LEN];
		alignas(64) static int spl_arr[NBR_V][Voice::NBR_OSC][ScratchBufArray::MAX_LEN];
		Voice::Rows rows[NBR_V];
		for (int v = 0; v < NBR_V; ++v)
		{
			rows[v]._osc1 = row_arr[v][0];
			rows[v]._osc2 = row_arr[v][1];
			rows[v]._sub = row_arr[v][2];
			rows[v]._spl1 = spl_arr[v][0];
			rows[v]._spl2 = spl_arr[v][1];
		}
		const long lens[] = { 64, 37, 5, 128, 1, 64, 100, 3, 8, 64 };
		for (int rep = 0; rep < 3; ++rep)
		{
			for (long len : lens)
			{
				f[0].start_block(len);
				for (int v = 0; v < NBR_V; ++v)
				{
					f[0].voice(v).process_block(len);
				}
				f[1].start_block(len);
				// For the block, voices 1 to 4 hold lanes 0 to 7 of the first
				// bank and voice 0 lanes 0 and 1 of the second, as a group's.
				dsp::Biquad::LaneState lanes[2];
				dsp::OnePole::LaneState dc_lanes[2];
				bool dc_in_arr[NBR_V][Voice::NBR_OSC];
				const auto half = [](int v) { return v == 0 ? 1 : 0; };
				const auto pos = [](int v) { return v == 0 ? 0 : 2 * (v - 1); };
				// The first voice's oscillators alone, the others' output
				// stages side by side.
				ASSERT_TRUE(f[1].voice(0).is_plain_block());
				f[1].voice(0).render_osc(rows[0], len);
				float* data_arr[NBR_V * 2];
				const int* dc_src_arr[NBR_V * 2];
				float dc_scale_arr[NBR_V * 2];
				for (int v = 0; v < NBR_V; ++v)
				{
					Voice& voice = f[1].voice(v);
					if (v > 0)
					{
						ASSERT_TRUE(voice.is_plain_block());
						voice.render_osc_begin(rows[v], len);
					}
					voice.enter_filter_lanes(lanes[half(v)], dc_lanes[half(v)], pos(v), v, dc_in_arr[v]);
					ASSERT_TRUE(dc_in_arr[v][0] && dc_in_arr[v][1]);
					const int r = (v == 0) ? 8 : pos(v);
					voice.use_dc_lane_rows(rows[v], data_arr + r, dc_src_arr + r, dc_scale_arr + r);
				}
				dsp::OnePole::process_block_lanes_int(dc_lanes[0], data_arr, dc_src_arr, dc_scale_arr, 8, len);
				for (int v = 1; v < NBR_V; ++v)
				{
					f[1].voice(v).render_osc_end(rows[v], len);
				}
				dsp::Biquad::process_block_lanes(lanes[0], data_arr, 8, len);
				dsp::Biquad::process_block_lanes(lanes[1], data_arr + 8, 2, len);
				for (int v = 0; v < NBR_V; ++v)
				{
					f[1].voice(v).leave_filter_lanes(dc_lanes[half(v)], pos(v), dc_in_arr[v]);
				}
				// The first voice's envelope alone, the others' side by side.
				f[1].voice(0).render_amp(rows[0], 0, len);
				alignas(16) static float env_arr[NBR_V][ScratchBufArray::MAX_LEN];
				dsp::AdsrRC* env_ptr_arr[NBR_V];
				float* env_data_arr[NBR_V];
				for (int v = 1; v < NBR_V; ++v)
				{
					env_ptr_arr[v - 1] = &f[1].voice(v).use_env_lanes();
					env_data_arr[v - 1] = env_arr[v];
				}
				dsp::AdsrRC::process_block_lanes(env_ptr_arr, env_data_arr, NBR_V - 1, len);
				Voice* steady_arr[NBR_V];
				Voice::Rows steady_rows[NBR_V];
				float* steady_env[NBR_V];
				int nbr_steady = 0;
				for (int v = 1; v < NBR_V; ++v)
				{
					Voice& voice = f[1].voice(v);
					if (! voice.is_amp_steady())
					{
						Voice::render_amp_env_steady(steady_arr, steady_rows, steady_env, nbr_steady, len);
						nbr_steady = 0;
						voice.render_amp_env(rows[v], 0, len, env_arr[v]);
						continue;
					}
					steady_arr[nbr_steady] = &voice;
					steady_rows[nbr_steady] = rows[v];
					steady_env[nbr_steady] = env_arr[v];
					++nbr_steady;
					++steady_cnt;
				}
				Voice::render_amp_env_steady(steady_arr, steady_rows, steady_env, nbr_steady, len);
				for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
				{
					ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(len) * sizeof(float)))
						<< "style " << style << " bus " << b << " length " << len << " pass " << rep;
				}
			}
		}
		EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_1), 0.01f);
		EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_SUB), 0.001f);
	}
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
	EXPECT_GT(steady_cnt, 0);
}

// The synth core renders its voices eight at a time, the last group partly
// full, with their rows packed at the block's length: the buses take the same
// bits as from the voices one by one, at every block length, with either
// sync, either rate factor and either set of kernels, while some voices' gains
// hold and the others' ramp, and while voices in steal fades cut the groups;
// a first group all steady makes its envelopes in its mixing pass; with the
// sub in use and without, the sub following the first oscillator's level or
// not (short blocks then shape a group's subs in one pass), the sub's level
// into the first oscillator held, ramping and held at 0, and with blocks that
// cut longer spans, so that the ramps stop partway.
TEST(Voice, the_synth_core_renders_groups_of_eight_voices_as_one_by_one)
{
	const struct
	{
		int _nbr_v;
		int _ovrspl;
		ParamOscSyncStyle::Mode _style;
		bool _sub_flag;
		std::vector<long> _len_arr;  // at the host rate
		float _sub_bright = 0.4f;
		long _span_len = 0;  // the blocks' spans; 0: a span each
		// The oscillators' spread (0: their plain mix, with noise), moved in
		// the second pass, and a balance; without noise: held, the groups
		// mix the two in their filters' pass.
		float _spread = 0;
	} case_arr[] = {
		{ 9, 1, ParamOscSyncStyle::Mode_STEP, true, { 1, 3, 5, 37, 64, 17 } },
		{ 19, 1, ParamOscSyncStyle::Mode_FADE, true, { 64, 5, 1, 37, 3, 64 } },
		{ 9, 2, ParamOscSyncStyle::Mode_FADE, true, { 50, 64, 3, 1, 19 } },
		{ 19, 2, ParamOscSyncStyle::Mode_STEP, true, { 64, 1, 50, 3, 64 } },
		{ 9, 1, ParamOscSyncStyle::Mode_FADE, false, { 64, 3, 37, 1, 64 } },
		{ 19, 1, ParamOscSyncStyle::Mode_STEP, false, { 1, 64, 5, 50, 64 } },
		{ 19, 1, ParamOscSyncStyle::Mode_FADE, true, { 16, 8, 32, 3, 16, 64, 16 }, 0 },
		{ 9, 2, ParamOscSyncStyle::Mode_STEP, true, { 8, 16, 5, 4, 8 }, 0 },
		{ 19, 1, ParamOscSyncStyle::Mode_STEP, true, { 16, 8, 32, 16 } },
		{ 19, 1, ParamOscSyncStyle::Mode_FADE, true, { 16, 16, 8, 8, 16, 32, 8, 8, 8, 8 }, 0, 32 },
		{ 9, 2, ParamOscSyncStyle::Mode_STEP, true, { 16, 16, 8, 8, 16 }, 0, 32 },
		{ 19, 1, ParamOscSyncStyle::Mode_FADE, true, { 64, 16, 64, 8, 64, 5 }, 0, 0, 0.4f },
		{ 19, 1, ParamOscSyncStyle::Mode_STEP, false, { 64, 32, 64, 3, 64 }, 0.4f, 0, 0.7f },
		{ 9, 2, ParamOscSyncStyle::Mode_FADE, true, { 32, 64, 16, 32 }, 0, 0, 0.25f },
	};
	const double sub_gain_arr[] = { 0.5, 0, 0, 0.3 };
	plx_test::LoopSample saw = make_saw();
	const int nbr_isa = brn::archi::CpuId::_instance._avx2_flag ? 2 : 1;
	int steady_cnt = 0;
	int ramp_cnt = 0;
	int fade_cnt = 0;
	int env_mix_cnt = 0;
	for (int isa = 0; isa < nbr_isa; ++isa)
	{
		use_kernels(isa == 1);
		for (auto const& c : case_arr)
		{
			CorePair f(c._nbr_v);
			auto render = [&](int k, long nbr_spl) { f.render(k, nbr_spl); };
			for (int k = 0; k < 2; ++k)
			{
				plx_test::VoiceFixture& fx = f[k];
				f.set_up(k, c._ovrspl, c._sub_flag, c._sub_bright);
				ASSERT_EQ(c._sub_flag, fx.core.is_using_sub());
				if (c._spread > 0)
				{
					fx.set_param(SynthCore::VoiceParam_NOISE_GAIN, 0);
				}
				for (int v = 0; v < c._nbr_v; ++v)
				{
					for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
					{
						fx.voice(v).set_sample_data(osc, saw);
						fx.voice(v).set_sync_style(osc, c._style);
					}
				}
			}
			for (int rep = 0; rep < 4; ++rep)
			{
				// A third of the voices start at once, the others a pass
				// later as the level moves: the first third's gains ramp
				// between runs of voices that hold theirs. The first third
				// starts again at the last pass, in steal fades that cut the
				// groups.
				bool held_arr[SynthCore::NBR_VOICES];
				for (int v = 0; v < c._nbr_v; ++v)
				{
					held_arr[v] = f[1].voice(v).is_active();
				}
				for (int v = 0; rep != 2 && v < c._nbr_v; ++v)
				{
					if ((v % 3 == 0) == (rep == 1))
					{
						continue;
					}
					const int note = 40 + 3 * v;
					for (plx_test::VoiceFixture& fx : f)
					{
						fx.voice(v).set_note_on(0, note, float(note), 0, 0.3f + 0.035f * float(v), true);
					}
				}
				for (plx_test::VoiceFixture& fx : f)
				{
					fx.set_param(SynthCore::VoiceParam_VCA, (rep == 1) ? 0.7 : 1.0);
					if (c._spread > 0)
					{
						fx.set_param(SynthCore::VoiceParam_SPREAD, (rep == 1) ? c._spread + 0.2 : double(c._spread));
						fx.set_param(SynthCore::VoiceParam_BAL, 0.3);
					}
					if (c._sub_flag)
					{
						fx.set_param(SynthCore::VoiceParam_SUB_GAIN, sub_gain_arr[rep]);
					}
				}
				for (long nbr_spl : c._len_arr)
				{
					float gain_arr[SynthCore::NBR_VOICES];
					bool plain_arr[SynthCore::NBR_VOICES];
					for (int v = 0; v < c._nbr_v; ++v)
					{
						gain_arr[v] = f[1].voice(v).get_amp_gain();
						plain_arr[v] = f[1].voice(v).is_plain_block();
					}
					// The first group: the first eight voices, once all play.
					bool env_mix_flag = true;
					for (int v = 0; v < 8; ++v)
					{
						Voice const& voice = f[1].voice(v);
						env_mix_flag = env_mix_flag && voice.is_active() && voice.can_mix_env(nbr_spl * c._ovrspl);
					}
					env_mix_cnt += env_mix_flag ? 1 : 0;
					for (plx_test::VoiceFixture& fx : f)
					{
						SubBlockSpan& span = fx.bufs->use_span();
						if (c._span_len > 0 && span.get_rest(0) <= 0)
						{
							span.start(c._span_len, c._span_len);
						}
						else if (c._span_len > 0)
						{
							span.go_on();
						}
					}
					render(0, nbr_spl);
					render(1, nbr_spl);
					for (plx_test::VoiceFixture& fx : f)
					{
						fx.bufs->use_span().advance(nbr_spl);
					}
					// A voice that played before this pass's notes ramps in
					// the block where its gain moves.
					for (int v = 0; v < c._nbr_v; ++v)
					{
						if (! plain_arr[v])
						{
							++fade_cnt;
						}
						else if (held_arr[v])
						{
							(f[1].voice(v).get_amp_gain() != gain_arr[v] ? ramp_cnt : steady_cnt) += 1;
						}
					}
					const long len = nbr_spl * c._ovrspl;
					for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
					{
						ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(len) * sizeof(float)))
							<< c._nbr_v << " voices, factor " << c._ovrspl << ", bus " << b
							<< ", length " << len << ", pass " << rep << ", isa " << isa;
					}
				}
			}
			EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_1, c._len_arr.back()), 0.01f) << c._nbr_v;
			if (c._sub_flag)
			{
				EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_SUB, c._len_arr.back()), 0.001f) << c._nbr_v;
			}
		}
	}
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
	EXPECT_GT(steady_cnt, 0);
	EXPECT_GT(ramp_cnt, 0);
	EXPECT_GT(fade_cnt, 0);
	EXPECT_EQ(brn::archi::CpuId::_instance._avx2_flag, env_mix_cnt > 0);
}

// The synth core keeps each group's voice filters in lanes from block to
// block. The buses take the same bits as from the voices one by one through:
// a voice that ends mid-group (the voices after it change lanes); a voice
// that ends and starts again from silence before the next block, still
// holding its lanes; voices whose second oscillator has no sample, then
// has one again; notes added to a partly full group; a steal fade that
// cuts a group; a voice left alone (its one pass), then joined again; a
// cutoff that moves while the lanes hold the filters; a change of rate and
// block lengths; cleared buffers, as a state load clears them, and notes
// after them. A lane whose state were left stale as its voice moves,
// restarts, is redesigned, or as an oscillator stops or starts playing,
// would differ.
TEST(Voice, a_group_keeps_its_voice_filters_in_lanes_through_changes_of_its_voices)
{
	enum Step
	{
		Step_NOTES,    // voices from 0 to v - 1 that do not play start
		Step_END,
		Step_RESTART,  // ends, then starts again from silence
		Step_STEAL,
		Step_ONLY,     // every voice but v ends
		Step_CUTOFF,
		Step_RATE,
		Step_CLEAR,
		Step_ONE_OSC,  // starts again without a sample in its second oscillator
		Step_BOTH_OSC  // starts again with both
	};
	const struct
	{
		Step _step;
		int _v;
		std::vector<long> _len_arr;
	} step_arr[] = {
		{ Step_NOTES, 11, { 64, 16, 37, 16 } },
		{ Step_END, 2, { 16, 64, 16 } },
		{ Step_NOTES, 14, { 16, 8, 16 } },
		{ Step_RESTART, 4, { 16, 32, 5, 16 } },
		{ Step_RESTART, 13, { 16, 16 } },
		{ Step_STEAL, 5, { 16, 16, 64, 16, 16 } },
		{ Step_CUTOFF, 0, { 16, 16, 64 } },
		{ Step_ONE_OSC, 3, { 16, 64, 16 } },
		{ Step_ONE_OSC, 6, { 16, 8 } },
		{ Step_BOTH_OSC, 3, { 16, 16 } },
		{ Step_ONLY, 9, { 16, 64, 16 } },
		{ Step_NOTES, 12, { 16, 16, 37 } },
		{ Step_RATE, 0, { 16, 64, 16 } },
		{ Step_CLEAR, 0, { 16, 64 } },
		{ Step_NOTES, 10, { 16, 64, 16 } },
	};
	constexpr int nbr_v = 14;
	plx_test::LoopSample saw = make_saw();
	const int nbr_isa = brn::archi::CpuId::_instance._avx2_flag ? 2 : 1;
	for (int isa = 0; isa < nbr_isa; ++isa)
	{
		use_kernels(isa == 1);
		CorePair f(nbr_v);
		for (int k = 0; k < 2; ++k)
		{
			f.set_up(k, 1, true, 0.4f);
			for (int v = 0; v < nbr_v; ++v)
			{
				for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
				{
					f[k].voice(v).set_sample_data(osc, saw);
				}
			}
		}
		int laned_cnt = 0;
		int pos = 0;
		for (auto const& st : step_arr)
		{
			for (plx_test::VoiceFixture& fx : f)
			{
				auto start = [&fx](int v, int note)
				{
					fx.voice(v).set_note_on(0, note, float(note), 0, 0.3f + 0.035f * float(v), true);
				};
				switch (st._step)
				{
				case Step_NOTES:
					for (int v = 0; v < st._v; ++v)
					{
						if (! fx.voice(v).is_active())
						{
							start(v, 40 + 3 * v);
						}
					}
					break;
				case Step_END:
					fx.voice(st._v).deactivate();
					break;
				case Step_RESTART:
					fx.voice(st._v).deactivate();
					start(st._v, 41 + 3 * st._v);
					break;
				case Step_STEAL:
					start(st._v, 42 + 3 * st._v);
					break;
				case Step_ONLY:
					for (int v = 0; v < nbr_v; ++v)
					{
						if (v != st._v)
						{
							fx.voice(v).deactivate();
						}
					}
					break;
				case Step_CUTOFF:
					fx.set_param(SynthCore::VoiceParam_CUTOFF, 700);
					break;
				case Step_RATE:
					fx.core.set_sample_freq(48000);
					break;
				case Step_CLEAR:
					fx.core.clear_buffers();
					break;
				case Step_ONE_OSC:
				case Step_BOTH_OSC:
					fx.voice(st._v).deactivate();
					if (st._step == Step_ONE_OSC)
					{
						fx.voice(st._v).remove_sample_data(1);
					}
					else
					{
						fx.voice(st._v).set_sample_data(1, saw);
					}
					start(st._v, 40 + 3 * st._v);
					break;
				}
			}
			for (long nbr_spl : st._len_arr)
			{
				f.render(0, nbr_spl);
				f.render(1, nbr_spl);
				for (int v = 0; v < nbr_v; ++v)
				{
					laned_cnt += (f[1].voice(v).get_filter_lane() >= 0) ? 1 : 0;
				}
				for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
				{
					ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(nbr_spl) * sizeof(float)))
						<< "step " << pos << ", bus " << b << ", length " << nbr_spl << ", isa " << isa;
				}
			}
			++pos;
		}
		EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_1, step_arr[std::size(step_arr) - 1]._len_arr.back()), 0.01f);
		EXPECT_GT(laned_cnt, 0);
	}
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
}

// A voice alone through the synth core renders its output stages, mix, sub
// and filters in one pass where the block allows it, and the separate passes
// where it does not: the same bits as the voice on its own, block after
// block, with the states handed between the two ways. The sub follows the
// first oscillator (separate passes) or not; the mix and the sub's level
// move in some blocks; the noise and auto-gain keep the separate passes.
TEST(Voice, a_voice_alone_renders_its_chain_in_one_pass_as_on_its_own)
{
	const struct
	{
		const char* _name;
		int _ovrspl;
		bool _sub_flag;
		float _sub_bright;
		float _spread;
		float _noise;
		double _autogain;
		std::vector<long> _len_arr;  // at the host rate
		bool _spread_moves = true;
	} case_arr[] = {
		{ "no sub, plain mix", 1, false, 0, 0, 0, 0, { 1, 3, 16, 64, 128, 5 } },
		{ "sub on its own, spread", 1, true, 0, 0.3f, 0, 0, { 64, 1, 3, 16, 128, 64 } },
		{ "sub following, spread", 1, true, 0.4f, 0.3f, 0, 0, { 16, 64, 3, 1, 128 } },
		{ "sub on its own, twice the rate", 2, true, 0, 0.3f, 0, 0, { 8, 16, 3, 64, 1, 16 } },
		{ "noise", 1, true, 0, 0.3f, 0.2f, 0, { 64, 3, 16 } },
		{ "auto-gain", 1, true, 0, 0.3f, 0, 0.7, { 16, 64, 1, 3 } },
		// The mix holds, so only the sub's ramp keeps the separate passes.
		{ "sub on its own, only its level moves", 1, true, 0, 0.3f, 0, 0, { 16, 64, 3, 1, 128 }, false },
	};
	plx_test::LoopSample saw = make_saw();
	const int nbr_isa = brn::archi::CpuId::_instance._avx2_flag ? 2 : 1;
	for (int isa = 0; isa < nbr_isa; ++isa)
	{
		use_kernels(isa == 1);
		for (auto const& c : case_arr)
		{
			SCOPED_TRACE(::testing::Message() << c._name << ", isa " << isa);
			CorePair f(1);
			auto render = [&](int k, long nbr_spl) { f.render(k, nbr_spl); };
			for (int k = 0; k < 2; ++k)
			{
				plx_test::VoiceFixture& fx = f[k];
				f.set_up(k, c._ovrspl, c._sub_flag, c._sub_bright);
				ASSERT_EQ(c._sub_flag, fx.core.is_using_sub());
				fx.set_param(SynthCore::VoiceParam_SPREAD, c._spread);
				fx.set_param(SynthCore::VoiceParam_NOISE_GAIN, c._noise);
				for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
				{
					fx.voice(0).set_sample_data(osc, saw);
					fx.voice(0).set_autogain(osc, c._autogain);
				}
				fx.voice(0).set_note_on(0, 45, 45.f, 0, 0.8f, true);
			}
			for (int rep = 0; rep < 3; ++rep)
			{
				// The second pass moves the mix (unless the case holds it)
				// and the sub's level.
				for (plx_test::VoiceFixture& fx : f)
				{
					fx.set_param(SynthCore::VoiceParam_SPREAD, (rep == 1 && c._spread_moves) ? c._spread + 0.2f : c._spread);
					if (c._sub_flag)
					{
						fx.set_param(SynthCore::VoiceParam_SUB_GAIN, (rep == 1) ? 0.3 : 0.5);
					}
				}
				for (long nbr_spl : c._len_arr)
				{
					render(0, nbr_spl);
					render(1, nbr_spl);
					const long len = nbr_spl * c._ovrspl;
					for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
					{
						ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(len) * sizeof(float)))
							<< "bus " << b << ", length " << len << ", pass " << rep;
					}
				}
			}
			EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_1, c._len_arr.back()), 0.01f);
			if (c._sub_flag)
			{
				EXPECT_GT(f[1].peak(ScratchBufArray::Buf_BUS_SUB, c._len_arr.back()), 0.001f);
			}
		}
	}
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
}

namespace
{

// The samples left in the running section of env, at most max_len (max_len
// where none runs, or where more are left).
long section_left(dsp::AdsrRC env, long max_len)
{
	const int section = env.get_cur_section();
	long left = 0;
	while (left < max_len && env.get_cur_section() == section)
	{
		env.process_sample();
		++left;
	}
	return left;
}

}  // namespace

// A voice alone through the synth core over its whole envelope: attack into
// decay into sustain, then the release. In blocks of odd lengths, with a
// gain change whose ramp keeps the rest of the note out of the one pass,
// the release ends inside a block. In the same blocks cut where each
// section ends, under a steady gain, the attack, the decay and the release
// each end on a block's last sample in the one pass, and the voice moves on
// in that block: at the release's end it is free after that block. Blocks
// that keep to one section under a steady gain mix the envelope in the one
// pass, the others in the separate passes, with the states handed between
// the two ways: the same bits as the voice on its own, and it ends in the
// same block.
TEST(Voice, a_voice_alone_mixes_its_envelope_in_the_one_pass_as_on_its_own)
{
	const long len_arr[] = { 7, 33, 64, 1, 128, 13, 64, 3, 64, 96 };
	constexpr long NOTE_OFF_AT = 3000;
	constexpr long GAIN_AT = 1000;
	constexpr long MAX_LEN = 20000;
	// Cut: each block ends at the latest where the running section does.
	// Gain: the gain changes at GAIN_AT.
	struct Case
	{
		bool _sub_flag;
		bool _cut_flag;
		bool _gain_flag;
	};
	const Case case_arr[] = {
		{ false, false, true },
		{ true, false, true },
		{ false, true, false },
		{ true, true, false },
	};
	plx_test::LoopSample saw = make_saw();
	const int nbr_isa = brn::archi::CpuId::_instance._avx2_flag ? 2 : 1;
	for (int isa = 0; isa < nbr_isa; ++isa)
	{
		use_kernels(isa == 1);
		for (Case const& c : case_arr)
		{
			const bool sub_flag = c._sub_flag;
			SCOPED_TRACE(
				::testing::Message() << (sub_flag ? "sub" : "no sub") << ", "
				<< (c._cut_flag ? "blocks cut at the sections' ends" : "odd blocks") << ", isa " << isa
			);
			CorePair f(1);
			for (int k = 0; k < 2; ++k)
			{
				plx_test::VoiceFixture& fx = f[k];
				f.set_up(k, 1, sub_flag, 0);
				fx.set_param(SynthCore::VoiceParam_NOISE_GAIN, 0);
				// In beats at 120 BPM: 441, 1102 and 1764 samples.
				mppi::AdsrModWrapper& adsr = fx.param(SynthCore::VoiceParam_VCA).use_adsr_mod();
				adsr.use_param_atk()->set_val(0.02);
				adsr.use_param_dcy()->set_val(0.05);
				adsr.use_param_sus_lvl()->set_val(0.6);
				adsr.use_param_rls()->set_val(0.08);
				fx.voice(0).update_env(Voice::Category_VOICE, Voice::ParamIndex_VCA);
				for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
				{
					fx.voice(0).set_sample_data(osc, saw);
				}
				fx.voice(0).set_note_on(0, 45, 45.f, 0, 0.8f, true);
			}
			std::vector<int> section_arr;
			std::vector<int> cut_arr;
			bool gain_flag = false;
			bool off_flag = false;
			long done = 0;
			for (int blk = 0; f[1].voice(0).is_active() && done < MAX_LEN; ++blk)
			{
				const long len = len_arr[blk % std::size(len_arr)];
				const bool gain_now = (c._gain_flag && ! gain_flag && done + len >= GAIN_AT);
				const bool off_now = (! off_flag && done + len >= NOTE_OFF_AT);
				gain_flag = gain_flag || gain_now;
				off_flag = off_flag || off_now;
				for (plx_test::VoiceFixture& fx : f)
				{
					if (gain_now)
					{
						fx.set_param(SynthCore::VoiceParam_VCA, 0.6);
					}
					if (off_now)
					{
						fx.voice(0).set_note_off(0);
					}
				}
				dsp::AdsrRC const& env = f[0].voice(0).use_env();
				const long left = section_left(env, len + 1);
				const long nbr_spl = c._cut_flag ? std::min(left, len) : len;
				if (left == nbr_spl)
				{
					cut_arr.push_back(env.get_cur_section());
				}
				f.render(0, nbr_spl);
				f.render(1, nbr_spl);
				done += nbr_spl;
				for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
				{
					ASSERT_EQ(0, std::memcmp(f[0].row(b), f[1].row(b), size_t(nbr_spl) * sizeof(float)))
						<< "bus " << b << ", block " << blk << " of " << nbr_spl << " after " << done - nbr_spl;
				}
				ASSERT_EQ(f[0].voice(0).is_active(), f[1].voice(0).is_active()) << "block " << blk;
				const int section = f[1].voice(0).use_env().get_cur_section();
				if (section_arr.empty() || section_arr.back() != section)
				{
					section_arr.push_back(section);
				}
			}
			EXPECT_FALSE(f[1].voice(0).is_active());
			// Attack, decay, sustain, release, idle.
			EXPECT_GE(section_arr.size(), 4u) << ::testing::PrintToString(section_arr);
			// The sections that ended on a block's last sample.
			const std::vector<int> cut_expected = c._cut_flag ? std::vector<int> { 1, 2, 4 } : std::vector<int> {};
			EXPECT_EQ(cut_expected, cut_arr);
		}
	}
	dsp::KernelIsa::use_avx2(brn::archi::CpuId::_instance._avx2_flag);
}

// A silent voice takes a new playback mode or sync style without pushing the
// pitches and speed to the oscillator it then uses; that happens when its
// next note starts. The note plays as on a voice that took the switches at
// once, whatever came between: another pitch bend, another sample.
TEST(Voice, a_silent_voice_switched_to_another_oscillator_plays_its_next_note_as_one_switched_at_once)
{
	typedef ParamOscPbkMode PM;
	typedef ParamOscSyncStyle SS;
	struct Step
	{
		int _pbk_mode;
		int _sync_style;
	};
	struct Case
	{
		const char* _what;
		std::vector<Step> _step_list;
		bool _bend_flag;
		bool _sample_flag;
	};
	const Case case_arr[] =
	{
		{ "to normal", { { PM::Mode_NORMAL, -1 } }, false, false },
		{ "to the fading sync", { { -1, SS::Mode_FADE } }, false, false },
		{ "normal, then the fading sync", { { PM::Mode_NORMAL, -1 }, { -1, SS::Mode_FADE }, { PM::Mode_SYNC, -1 } }, false, false },
		{ "to normal and back, a bend between", { { PM::Mode_NORMAL, -1 }, { PM::Mode_SYNC, SS::Mode_FADE } }, true, false },
		{ "the fading sync, a new sample after", { { -1, SS::Mode_FADE } }, false, true },
		{ "normal, a bend and a sample after", { { PM::Mode_NORMAL, -1 } }, true, true },
	};
	plx_test::LoopSample saw = make_saw();
	plx_test::LoopSample saw2(700, [](double ph) { return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph; });
	for (Case const& c : case_arr)
	{
		plx_test::VoiceFixture f[2];
		for (int k = 0; k < 2; ++k)
		{
			Voice& v = f[k].voice(0);
			f[k].set_osc_param(0, OscWrapperMulti::PhantomIndex_LINK_PITCH, 0.5);
			f[k].set_osc_param(0, OscWrapperMulti::PhantomIndex_LINK_SPEED, 1);
			f[k].core.process_block(8);
			for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
			{
				v.set_sample_data(osc, saw);
			}
			ASSERT_FALSE(v.is_active());
			for (Step const& s : c._step_list)
			{
				for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
				{
					// The voice's own calls wait for its note; the
					// oscillator's own take them at once.
					if (s._sync_style >= 0)
					{
						if (k == 0)
						{
							v.set_sync_style(osc, SS::Mode(s._sync_style));
						}
						else
						{
							v.use_osc(osc).set_sync_style(SS::Mode(s._sync_style));
						}
					}
					if (s._pbk_mode >= 0)
					{
						if (k == 0)
						{
							v.set_playback_mode(osc, PM::Mode(s._pbk_mode));
						}
						else
						{
							v.use_osc(osc).set_playback_mode(PM::Mode(s._pbk_mode));
						}
					}
				}
			}
			if (c._bend_flag)
			{
				v.set_pitch_bend(3.5f);
			}
			if (c._sample_flag)
			{
				v.set_sample_data(1, saw2);
			}
			v.set_note_on(0, 57, 57, 0, 0.8f, true);
		}
		for (int b = 0; b < 12; ++b)
		{
			for (int k = 0; k < 2; ++k)
			{
				f[k].render(f[k].voice(0));
			}
			for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_2; ++buf)
			{
				for (long i = 0; i < 64; ++i)
				{
					ASSERT_EQ(f[0].row(buf)[i], f[1].row(buf)[i]) << c._what << ", block " << b << ", bus " << buf << ", sample " << i;
				}
			}
		}
		EXPECT_GT(f[0].peak(ScratchBufArray::Buf_BUS_1), 0.01f) << c._what;
	}
}
