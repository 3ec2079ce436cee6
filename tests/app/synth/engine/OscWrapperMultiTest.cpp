/*
 * Tests OscWrapperMulti, mostly as oscillator 1 of a voice built by a fixture: playback modes,
 * sync position, pitch and speed, and changes of sample or sample rate. A test sets parameters and
 * a sample, calls run() to drop the ramps and play one block, then reads positions, pitches and
 * periods back from the wrapper or from the head that plays. Pitches are integers with 65536 to
 * the octave, and positions and speeds are fixed-point sample counts. Two tests compare a pair of
 * fixtures, one being the reference for the other.
 */
#include "synth/engine/OscWrapperMulti.h"

#include "app/synth/support/LoopSample.h"
#include "app/synth/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include "dsp/OnePole.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{

typedef OscWrapperMulti Osc;

// Oscillator 1 of a wired voice, with its masters at hand.
struct OscFixture
{
	// A rising ramp from -1 to 1 over 1000 samples, so a sync position given as a fraction becomes
	// a round sample index.
	OscFixture()
	:	saw(1000, [](double ph) { return 2 * ph - 1; })
	{
	}

	Osc& osc() { return f.voice(0).use_osc(0); }
	void set(int index, double val) { f.set_osc_param(0, index, val); }

	// Parameters jump to their values, as at a reset note-on.
	float* run(long nbr_spl = 64)
	{
		// Settings must be made before run(): without this call the block would glide towards
		// them, and values read afterwards could lie partway.
		osc().kill_ramps();
		osc().process_block(out, nbr_spl);
		return out;
	}

	plx_test::VoiceFixture f;
	plx_test::LoopSample saw;
	// The longest block a test may ask of run() is 128 samples.
	alignas(16) float out[128];
};

}  // namespace

TEST(OscWrapperMulti, without_a_sample_the_block_is_zeros_and_nothing_moves)
{
	OscFixture o;
	o.set(Osc::PhantomIndex_SYNC_SPEED, 1);
	o.osc().set_autogain(1);
	// Filled with ones so that the zeros found later were written by the block, and so that
	// out[100], just past its end, shows an overrun.
	for (float& x : o.out)
	{
		x = 1;
	}
	o.osc().kill_ramps();
	EXPECT_FALSE(o.osc().process_block(o.out, 100));
	for (long i = 0; i < 100; ++i)
	{
		ASSERT_EQ(o.out[i], 0) << i;
	}
	EXPECT_EQ(o.out[100], 1);
	EXPECT_EQ(o.osc().get_sync_pos().get_raw(), 0);
	EXPECT_EQ(o.osc().use_autogain().get_gain(), 1);
}

TEST(OscWrapperMulti, normal_mode_plays_the_natural_rate_at_pitch_60_and_follows_the_keyboard)
{
	OscFixture o;
	o.osc().set_playback_mode(ParamOscPbkMode::Mode_NORMAL);
	o.osc().set_sample_data(o.saw);
	EXPECT_EQ(&o.osc().use_cur_osc(), &o.osc().use_osc_norm());
	o.osc().set_keyboard_pitch(60);
	o.run();
	EXPECT_EQ(o.osc().use_osc_norm().use_osc().get_step().get_raw(), basic::FixedPoint(1, 0).get_raw());
	basic::FixedPoint pos;
	// run() has already played one block, so the difference between the two positions covers the
	// second block alone: 64 output samples at step 1 move the head by 64.
	o.osc().use_cur_osc().get_slave_pos(pos);
	o.osc().process_block(o.out, 64);
	basic::FixedPoint pos2;
	o.osc().use_cur_osc().get_slave_pos(pos2);
	EXPECT_EQ(pos2.get_int_val() - pos.get_int_val(), 64);

	// An octave up reads two samples per output sample.
	o.osc().set_keyboard_pitch(72);
	o.run();
	EXPECT_EQ(o.osc().use_osc_norm().use_osc().get_step().get_raw(), basic::FixedPoint(1, 0).get_raw());
	// The step stays 1 an octave up because the head moves to level 1 instead, where one step
	// spans two samples of level 0.
	EXPECT_EQ(o.osc().use_osc_norm().use_osc().get_level(), 1);
	EXPECT_TRUE(o.osc().has_sample());
	EXPECT_EQ(o.osc().get_sample_len(), 1000);
}

TEST(OscWrapperMulti, the_sync_position_wraps_both_ways)
{
	for (double speed : { 3.5, -3.5 })
	{
		OscFixture o;
		o.set(Osc::PhantomIndex_SYNC_SPEED, speed);
		o.set(Osc::PhantomIndex_SYNC_POS, 0.9);
		o.osc().set_sample_data(o.saw);
		o.run();
		bool wrapped_flag = false;
		int64_t last = o.osc().get_sync_pos().get_int_val();
		for (int b = 0; b < 20; ++b)
		{
			// At 3.5 samples per output sample a block moves the position by 224, less than the
			// 1000 of the sample. It therefore wraps at most once per block, and a wrap shows as a
			// position that went against the direction of travel.
			o.osc().process_block(o.out, 64);
			const int64_t p = o.osc().get_sync_pos().get_int_val();
			ASSERT_GE(p, 0);
			ASSERT_LT(p, 1000);
			wrapped_flag = wrapped_flag || ((speed > 0) ? p < last : p > last);
			last = p;
		}
		EXPECT_TRUE(wrapped_flag) << speed;
	}
}

TEST(OscWrapperMulti, a_retrigger_restarts_the_sync_position_at_the_sync_start)
{
	OscFixture o;
	o.set(Osc::PhantomIndex_SYNC_SPEED, 1);
	o.set(Osc::PhantomIndex_SYNC_POS, 0.25);
	o.osc().set_sample_data(o.saw);
	o.run();
	EXPECT_EQ(o.osc().get_sync_start().get_int_val(), 250);
	for (int b = 0; b < 5; ++b)
	{
		o.osc().process_block(o.out, 64);
	}
	// Six blocks have played by now, which puts the position near 250 + 384 = 634. This makes sure
	// that the 314 expected below can only come from the restart.
	EXPECT_NE(o.osc().get_sync_pos().get_int_val(), 250 + 64);
	o.osc().reset_sync_pos();
	o.osc().process_block(o.out, 64);
	EXPECT_EQ(o.osc().get_sync_pos().get_int_val(), 250 + 64);
}

TEST(OscWrapperMulti, a_master_pitch_above_nyquist_is_held_one_step_below)
{
	OscFixture o;
	o.osc().set_sample_data(o.saw);
	o.osc().set_keyboard_pitch(200);
	o.run();
	const int64_t limit = o.osc().get_master_pitch_limit();
	// The limit counts from MIDI note 0, about 8.18 Hz: log2(22050 / 8.18) is about 11.4 octaves,
	// times 65536, less one step. Key 200 asks for 200 / 12 = 16.7 octaves and so runs into it.
	EXPECT_EQ(limit, std::lround(std::log2(22050 / (440 * std::exp2(-69.0 / 12))) * 65536) - 1);
	// A period of two samples, the Nyquist frequency.
	EXPECT_NEAR(o.osc().use_osc_step().use_osc().get_master_period().get_val_dbl(), 2.0, 1e-3);
}

TEST(OscWrapperMulti, links_zero_make_sync_pitch_and_speed_ignore_the_keyboard)
{
	OscFixture o;
	o.set(Osc::PhantomIndex_LINK_PITCH, 0);
	o.set(Osc::PhantomIndex_LINK_SPEED, 0);
	o.set(Osc::PhantomIndex_SYNC_SPEED, 1);
	o.osc().set_sample_data(o.saw);
	o.osc().set_keyboard_pitch(60);
	o.run();
	// Taken at key 60, the key where a linked pitch has no offset. These values serve as the
	// reference for the linked case below too.
	const int64_t slave = o.osc().get_slave_pitch();
	const int64_t speed = o.osc().get_sync_speed().get_raw();
	o.osc().set_keyboard_pitch(72);
	o.run();
	EXPECT_EQ(o.osc().get_slave_pitch(), slave);
	EXPECT_EQ(o.osc().get_sync_speed().get_raw(), speed);

	o.set(Osc::PhantomIndex_LINK_PITCH, 1);
	o.set(Osc::PhantomIndex_LINK_SPEED, 1);
	o.run();
	// With full links, key 72 is one octave over key 60: 65536 more in pitch and twice the speed.
	EXPECT_EQ(o.osc().get_slave_pitch(), slave + 65536);
	EXPECT_NEAR(o.osc().get_sync_speed().get_val_dbl(), 2.0, 1e-6);
}

TEST(OscWrapperMulti, switching_to_sync_takes_the_sync_wrapper_of_the_style_at_once)
{
	OscFixture o;
	o.osc().set_sample_data(o.saw);
	o.osc().set_playback_mode(ParamOscPbkMode::Mode_NORMAL);
	o.run();
	// Normal mode: the slave follows the keyboard whatever the link.
	o.osc().set_keyboard_pitch(72);
	EXPECT_EQ(o.osc().get_slave_pitch(), 65536);
	o.osc().set_sync_style(ParamOscSyncStyle::Mode_FADE);
	// In normal mode the new style is only remembered. It picks the head once the mode becomes
	// sync.
	EXPECT_EQ(&o.osc().use_cur_osc(), &o.osc().use_osc_norm());
	o.osc().set_playback_mode(ParamOscPbkMode::Mode_SYNC);
	EXPECT_EQ(&o.osc().use_cur_osc(), &o.osc().use_osc_fade());
	o.osc().set_sync_style(ParamOscSyncStyle::Mode_STEP);
	EXPECT_EQ(&o.osc().use_cur_osc(), &o.osc().use_osc_step());
	EXPECT_EQ(o.osc().get_playback_mode(), ParamOscPbkMode::Mode_SYNC);
	for (int b = 0; b < 4; ++b)
	{
		o.osc().process_block(o.out, 64);
	}
	// Only the last of the four blocks is measured, as each one overwrites the buffer.
	float peak = 0;
	for (long i = 0; i < 64; ++i)
	{
		peak = std::max(peak, std::fabs(o.out[i]));
	}
	EXPECT_GT(peak, 0.5f);
}

TEST(OscWrapperMulti, the_sample_rate_offsets_the_slave_pitch)
{
	const struct
	{
		float _rate;
		int _pitch;
	} case_arr[] = { { 44100, 0 }, { 22050, -65536 }, { 88200, 65536 }, { 0, 0 } };
	// The expected pitch is log2(rate / 44100) * 65536: a sample at 22050 Hz played at 44100 Hz
	// must be read an octave lower, hence -65536.
	for (auto const& c : case_arr)
	{
		OscFixture o;
		plx_test::LoopSample spl(1000, [](double ph) { return std::sin(2 * M_PI * ph); }, c._rate);
		o.osc().set_playback_mode(ParamOscPbkMode::Mode_NORMAL);
		o.osc().set_sample_data(spl);
		o.osc().set_keyboard_pitch(60);
		o.run();
		// A rate of 0 (unknown) plays at the engine's rate.
		EXPECT_EQ(o.osc().use_osc_norm().use_osc().get_pitch(), c._pitch) << c._rate;
	}
}

TEST(OscWrapperMulti, a_sync_speed_master_reaches_only_its_oscillator)
{
	OscFixture o;
	Voice& v = o.f.voice(0);
	// Both oscillators need a sample: one without a sample does not move, and its speed of 0 would
	// then prove nothing about the parameter's reach.
	for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
	{
		v.set_sample_data(osc, o.saw);
	}
	v.use_osc(0).kill_ramps();
	v.use_osc(1).kill_ramps();
	v.use_osc(0).process_block(o.out, 64);
	v.use_osc(1).process_block(o.out, 64);
	ASSERT_EQ(v.use_osc(1).get_sync_speed().get_raw(), 0);
	o.set(Osc::PhantomIndex_SYNC_SPEED, 2);
	v.use_osc(0).kill_ramps();
	v.use_osc(1).kill_ramps();
	v.use_osc(0).process_block(o.out, 64);
	v.use_osc(1).process_block(o.out, 64);
	EXPECT_NEAR(v.use_osc(0).get_sync_speed().get_val_dbl(), 2.0, 1e-6);
	EXPECT_EQ(v.use_osc(1).get_sync_speed().get_raw(), 0);
}

TEST(OscWrapperMulti, a_new_sample_takes_the_sync_start_and_speed_at_its_own_length_and_rate)
{
	OscFixture o;
	o.set(Osc::PhantomIndex_SYNC_POS, 0.25);
	o.set(Osc::PhantomIndex_SYNC_SPEED, 1);
	o.osc().set_sample_data(o.saw);
	o.run();
	ASSERT_EQ(o.osc().get_sync_start().get_int_val(), 250);
	ASSERT_NEAR(o.osc().get_sync_speed().get_val_dbl(), 1.0, 1e-6);
	// No setting moves: the new sample alone changes start and speed.
	plx_test::LoopSample longer(2000, [](double ph) { return ph; }, 22050);
	o.osc().set_sample_data(longer);
	// Read without playing a block, so set_sample_data() itself must have updated both: 0.25 *
	// 2000 = 500, and 22050 / 44100 = 0.5.
	EXPECT_EQ(o.osc().get_sync_start().get_int_val(), 500);
	EXPECT_NEAR(o.osc().get_sync_speed().get_val_dbl(), 0.5, 1e-6);
	// Twice the rate: half the speed in samples per output sample.
	o.osc().set_sample_freq(44100 * 2);
	EXPECT_NEAR(o.osc().get_sync_speed().get_val_dbl(), 0.25, 1e-6);
}

TEST(OscWrapperMulti, both_oscillators_together_equal_each_run_alone)
{
	// Auto-gain on osc 1 only, osc 2 in sync; then osc 2 without a sample.
	OscFixture ref;
	OscFixture pair;
	// The halves are uneven, with a mean of 0.05, which gives the DC filter an offset to remove.
	plx_test::LoopSample square(700, [](double ph) { return (ph < 0.5) ? 0.9 : -0.8; });
	for (OscFixture* o : { &ref, &pair })
	{
		Voice& v = o->f.voice(0);
		v.set_sample_data(0, o->saw);
		v.set_sample_data(1, square);
		v.use_osc(0).set_autogain(0.8);
		v.use_osc(1).set_playback_mode(ParamOscPbkMode::Mode_SYNC);
		o->f.set_osc_param(1, Osc::PhantomIndex_SYNC_SPEED, 1.5);
		v.use_osc(0).set_keyboard_pitch(67);
		v.use_osc(1).set_keyboard_pitch(55);
		v.use_osc(0).kill_ramps();
		v.use_osc(1).kill_ramps();
	}
	// The reference calls process_block() for each oscillator. The pair goes through
	// render_block(), the shared filter pass and apply_autogain(), and must give exactly equal
	// samples, so the order of these three stages matters.
	Voice& vr = ref.f.voice(0);
	Voice& vp = pair.f.voice(0);
	for (int blk = 0; blk < 12; ++blk)
	{
		if (blk == 8)
		{
			vr.use_osc(1).remove_sample_data();
			vp.use_osc(1).remove_sample_data();
		}
		// Every third block has 37 samples, which leaves a tail after groups of four.
		const long len = (blk % 3 == 2) ? 37 : 64;
		alignas(16) float exp[2][64];
		alignas(16) float out[2][64];
		const bool exp_flag[2] = {
			vr.use_osc(0).process_block(exp[0], len),
			vr.use_osc(1).process_block(exp[1], len)
		};
		// As the voices run them: both rendered, the output stages' filters
		// of those with a sample in lanes, then each one's gain.
		alignas(16) int spl[2][64];
		bool out_flag[2];
		dsp::OnePole* f_arr[2];
		float* dst_arr[2];
		const int* src_arr[2];
		float scale_arr[2];
		int nbr = 0;
		for (int c = 0; c < 2; ++c)
		{
			// When this returns false, out[c] is compared all the same, so render_block() must
			// have filled it with the zeros that process_block() gives.
			out_flag[c] = vp.use_osc(c).render_block(spl[c], out[c], len);
			if (out_flag[c])
			{
				// Entries are packed by nbr, not by c, because the lane pass reads the first nbr
				// of them. An oscillator without a sample takes no lane.
				f_arr[nbr] = &vp.use_osc(c).use_autogain().use_dc_filter();
				dst_arr[nbr] = out[c];
				src_arr[nbr] = spl[c];
				scale_arr[nbr] = vp.use_osc(c).use_autogain().get_scale();
				++nbr;
			}
		}
		dsp::OnePole::process_block_lanes_int(f_arr, dst_arr, src_arr, scale_arr, nbr, len);
		for (int c = 0; c < 2; ++c)
		{
			if (out_flag[c])
			{
				vp.use_osc(c).use_autogain().apply_autogain(out[c], len);
			}
		}
		for (int c = 0; c < 2; ++c)
		{
			ASSERT_EQ(exp_flag[c], out_flag[c]) << blk;
			for (long i = 0; i < len; ++i)
			{
				ASSERT_EQ(exp[c][i], out[c][i]) << blk << ' ' << c << ' ' << i;
			}
			// Equal sound is not enough: the sync positions must agree to the last bit, or later
			// blocks could drift apart.
			EXPECT_EQ(vr.use_osc(c).get_sync_pos().get_raw(), vp.use_osc(c).get_sync_pos().get_raw());
		}
	}
}

namespace
{

// The master periods of both sync heads, the one playing and the other.
struct SyncPeriods
{
	double _step;
	double _fade;
};

// Reads both heads whatever the current style, so a head left at an old rate while idle shows up.
SyncPeriods sync_periods(Osc& osc)
{
	return { osc.use_osc_step().use_osc().get_master_period().get_val_dbl(),
	         osc.use_osc_fade().use_osc().get_master_period().get_val_dbl() };
}

}  // namespace

// A live oscillator given a new rate plays as one that had that rate from the
// start, whichever head played before and whichever plays after; a rate that
// is no rate changes nothing.
TEST(OscWrapperMulti, a_new_rate_on_a_live_oscillator_plays_as_a_new_one_at_that_rate)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	for (auto style : { ParamOscSyncStyle::Mode_STEP, ParamOscSyncStyle::Mode_FADE })
	{
		for (float rate : { 48000.0f, 22050.0f, 96000.0f, 192000.0f })
		{
			SCOPED_TRACE(std::to_string(int(style)) + " at " + std::to_string(rate));
			OscFixture fresh;
			fresh.osc().set_sample_freq(rate);
			fresh.osc().set_sample_data(fresh.saw);
			fresh.osc().set_sync_style(style);
			fresh.osc().set_keyboard_pitch(57);
			fresh.run();
			OscFixture live;
			live.osc().set_sample_data(live.saw);
			live.osc().set_sync_style(style);
			live.osc().set_keyboard_pitch(57);
			// Plays at the initial rate first, so the rate change below meets an oscillator that
			// already has pitches, periods and a speed worked out.
			live.run();
			live.osc().set_sample_freq(rate);
			live.run();
			for (float bad : { 0.0f, -44100.0f, nan, std::numeric_limits<float>::infinity() })
			{
				// Each of these must be ignored. One that got through would spoil the comparison
				// with the fresh oscillator, which never receives them.
				live.osc().set_sample_freq(bad);
			}
			live.run();
			// The other head takes over: it plays at the new rate too.
			const auto other = (style == ParamOscSyncStyle::Mode_STEP) ? ParamOscSyncStyle::Mode_FADE : ParamOscSyncStyle::Mode_STEP;
			fresh.osc().set_sync_style(other);
			live.osc().set_sync_style(other);
			fresh.run();
			live.run();
			const SyncPeriods f = sync_periods(fresh.osc());
			const SyncPeriods l = sync_periods(live.osc());
			EXPECT_EQ(l._step, f._step);
			EXPECT_EQ(l._fade, f._fade);
			// Key 57 is 220 Hz, so at 48000 Hz the period is about 218.2 samples. This ties the
			// result to a known value, where the checks above only show that both fixtures agree.
			EXPECT_NEAR(f._fade, rate / 220.0, rate / 220.0 * 1e-3);
			EXPECT_EQ(live.osc().get_slave_pitch(), fresh.osc().get_slave_pitch());
			EXPECT_EQ(live.osc().get_master_pitch_limit(), fresh.osc().get_master_pitch_limit());
			EXPECT_EQ(live.osc().get_sync_speed().get_raw(), fresh.osc().get_sync_speed().get_raw());
		}
	}
}

// A low note gives a master period far longer than the guards: the fading head
// must stay where the interpolator can read, near either end of the sample.
TEST(OscWrapperMulti, the_fading_head_of_a_crossfade_sync_stays_inside_the_guards)
{
	typedef OscWrapperInterface::SampleData SampleData;
	const long len = 100;
	for (double sync_pos : { 0.0, 0.5, 0.97 })
	{
		OscFixture o;
		plx_test::LoopSample spl(len, [](double ph) { return 2 * ph - 1; });
		// Unlinked, the slave keeps its pitch while key 0 stretches the master period to about
		// 44100 / 8.18 = 5390 samples. The head could thus run far past a sample of 100 within one
		// period.
		o.set(Osc::PhantomIndex_LINK_PITCH, 0);
		o.set(Osc::PhantomIndex_SYNC_POS, sync_pos);
		o.osc().set_sync_style(ParamOscSyncStyle::Mode_FADE);
		o.osc().set_sample_data(spl);
		o.osc().set_keyboard_pitch(0);
		o.run(128);
		ASSERT_GT(o.osc().use_osc_fade().use_osc().get_master_period().get_val_dbl(), 4000.0);
		// 200 blocks of 128 are 25600 samples, more than four master periods, so several
		// crossfades are covered.
		for (int b = 0; b < 200; ++b)
		{
			o.osc().process_block(o.out, 128);
			// Both heads are checked, as either may be the one fading out.
			for (int k = 0; k < 2; ++k)
			{
				// Cubic taps run from one sample before the head to two after.
				const int64_t i = o.osc().use_osc_fade().use_osc().use_osc(k).get_pos_cur_level().get_int_val();
				ASSERT_GE(i - 1, -SampleData::UNROLL_PRE) << sync_pos << " " << b << " " << k;
				// The last readable index is one less than the sample length plus the guard after
				// it.
				ASSERT_LE(i + 2, len + SampleData::UNROLL_POST - 1) << sync_pos << " " << b << " " << k;
			}
		}
	}
}
