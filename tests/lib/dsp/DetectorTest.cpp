#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerPeak.h"
#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/RmsDetector.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using dsp_test::expect_split_invariant;
using dsp_test::make_noise;

// Per-sample peak follower

TEST(EnvFollowerPeak, zero_attack_follows_every_rise_at_once)
{
	dsp::EnvFollowerPeak f;
	f.set_attack_time(0);
	const std::vector<float> in = { 0.1f, -0.4f, 0.3f, 0.9f, -1.5f };
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	EXPECT_EQ((std::vector<float> { 0.1f, 0.4f, 0.4f, 0.9f, 1.5f }), out);
}

TEST(EnvFollowerPeak, a_single_peak_holds_882_samples_then_releases)
{
	dsp::EnvFollowerPeak f;   // defaults at 44100 Hz
	const float c_atk = 1 - std::exp(-1 / 220.5f);
	const float c_rls = 1 - std::exp(-1 / 11025.f);

	std::vector<float> in(2000, 0.f);
	in[0] = 1;
	std::vector<float> out(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));

	const float e0 = c_atk;
	EXPECT_EQ(e0, out[0]);
	for (int i = 1; i <= 882; ++i)
	{
		ASSERT_EQ(e0, out[i]) << i;
	}
	float e = e0;
	for (int i = 883; i < 2000; ++i)
	{
		e += (0 - e) * c_rls;
		ASSERT_EQ(e, out[i]) << i;
	}
}

TEST(EnvFollowerPeak, a_new_hold_time_applies_from_the_next_rise)
{
	dsp::EnvFollowerPeak f;
	f.set_attack_time(0);
	f.set_release_time(0);   // the fall is a jump: hold ends are easy to see
	f.set_hold_time(10 / 44100.f);
	f.clear_buffers();

	auto run = [&f](float first, long nbr)
	{
		std::vector<float> in(nbr, 0.f);
		in[0] = first;
		std::vector<float> out(nbr);
		f.process_block(out.data(), in.data(), nbr);
		return out;
	};

	auto out = run(1, 5);
	// Shorter hold set while 6 samples of the old one are left: still held.
	f.set_hold_time(2 / 44100.f);
	const auto rest = run(0, 8);
	EXPECT_EQ(1.f, rest[5]);
	EXPECT_EQ(0.f, rest[6]);

	// The next rise uses the new length: held 2 samples, then released.
	out = run(2, 5);
	EXPECT_EQ((std::vector<float> { 2, 2, 2, 0, 0 }), out);
}

TEST(EnvFollowerPeak, block_forms_agree_and_split_cleanly)
{
	dsp::EnvFollowerPeak proto;
	proto.set_hold_time(0.001f);
	proto.set_release_time(0.002f);
	const auto in = make_noise(500);

	expect_split_invariant<dsp::EnvFollowerPeak>(proto, in, [](dsp::EnvFollowerPeak& f, float* d, const float* s, long n)
		{ f.process_block(d, s, n); });

	dsp::EnvFollowerPeak a = proto;
	dsp::EnvFollowerPeak b = proto;
	std::vector<float> out(in.size());
	a.process_block(out.data(), in.data(), long(in.size()));
	EXPECT_EQ(out.back(), b.analyse_block(in.data(), long(in.size())));

	dsp::EnvFollowerPeak c = proto;
	dsp::EnvFollowerPeak d = proto;
	const std::vector<float> cst(37, -0.6f);
	c.constant_block(-0.6f, 37);
	d.process_block(out.data(), cst.data(), 37);
	EXPECT_EQ(out[36], c.get_env());

	// Empty blocks change nothing.
	const float env = c.get_env();
	float x = 5;
	c.constant_block(9, 0);
	c.process_block(&x, &x, 0);
	EXPECT_EQ(env, c.analyse_block(&x, 0));
	EXPECT_EQ(env, c.get_env());
	EXPECT_EQ(5.f, x);
}

TEST(EnvFollowerPeak, denormal_envelope_is_flushed_once_per_block)
{
	dsp::EnvFollowerPeak f;
	f.set_attack_time(0);
	f.set_hold_time(0);
	f.set_release_time(0.0001f);
	f.constant_block(1, 1);
	// Released long enough, the envelope decays into the denormal range and the
	// end-of-block test sets it to 0.
	f.constant_block(0, 100000);
	EXPECT_TRUE(f.check_denormal());
	EXPECT_EQ(0.f, f.get_env());
}

// Block-rate peak follower

TEST(EnvFollowerPeakBlock, hold_is_counted_in_samples_across_blocks)
{
	dsp::EnvFollowerPeakBlock f;
	f.set_hold_time(100 / 44100.f);
	f.set_release_time(0.01f);
	f.clear_buffers();
	EXPECT_EQ(1.f, f.process_block(1.f, 64));   // attack 0: jump, hold restarts at 100

	// 64 of 100 hold samples pass: unchanged.
	EXPECT_EQ(1.f, f.process_block(0.f, 64));
	// 36 hold samples left: the release runs over the other 28.
	const float expected = 1 + (1 - std::exp(-28.f / (0.01f * 44100))) * (0 - 1.f);
	EXPECT_EQ(expected, f.process_block(0.f, 64));
	// Hold over: the whole next block releases.
	const float e2 = expected + (1 - std::exp(-64.f / (0.01f * 44100))) * (0 - expected);
	EXPECT_EQ(e2, f.process_block(0.f, 64));
}

TEST(EnvFollowerPeakBlock, zero_release_drops_to_the_peak_once_the_hold_ran_out)
{
	dsp::EnvFollowerPeakBlock f;
	f.set_hold_time(10 / 44100.f);
	f.clear_buffers();
	f.process_block(1.f, 4);
	EXPECT_EQ(1.f, f.process_block(0.2f, 9));    // one hold sample left
	EXPECT_EQ(0.3f, f.process_block(0.3f, 2));   // runs out within the block
}

TEST(EnvFollowerPeakBlock, attack_rises_by_the_block_length)
{
	dsp::EnvFollowerPeakBlock f;
	f.set_attack_time(0.005f);
	const float step = 1 - std::exp(-32.f / (0.005f * 44100));
	EXPECT_EQ(step * 1, f.process_block(1.f, 32));

	// The array form feeds the block's largest magnitude.
	dsp::EnvFollowerPeakBlock g;
	g.set_attack_time(0.005f);
	std::vector<float> data(32, 0.1f);
	data[17] = -1;
	EXPECT_EQ(step * 1, g.process_block(data.data(), 32));
	EXPECT_EQ(g.get_env(), g.process_block(data.data(), 0));
	EXPECT_EQ(g.get_env(), g.process_block(5.f, 0));
}

TEST(EnvFollowerPeakBlock, sample_rate_sets_the_hold_length)
{
	dsp::EnvFollowerPeakBlock f;
	f.set_hold_time(0.001f);
	f.set_sample_freq(96000);   // 96 samples of hold
	f.clear_buffers();
	f.process_block(1.f, 1);
	EXPECT_EQ(1.f, f.process_block(0.f, 95));
	EXPECT_EQ(0.f, f.process_block(0.f, 1));
}

// RMS detector

TEST(RmsDetector, default_factors_come_from_pi_over_1323)
{
	const double k = 1 / std::tan(dsp_test::PI / 1323);
	const float b = float(1 / (k + 1));
	const float a = float((1 - k) / (k + 1));

	dsp::RmsDetector d;
	const float x[2] = { 1, 0.5f };
	const double e1 = double(b) * 1;
	const double e2 = double(b) * (0.25 + 1) - double(a) * e1;
	EXPECT_EQ(float(std::sqrt(e1)), d.analyse_block(x, 1));
	EXPECT_EQ(float(std::sqrt(e2)), d.analyse_block(x + 1, 1));
	EXPECT_EQ(e2, d.get_mean_sq());
}

TEST(RmsDetector, constant_input_converges_to_its_level)
{
	dsp::RmsDetector d;
	d.constant_block(1, 20000);
	std::vector<float> ones(100, 1.f);
	// The factors are floats: the DC gain 2b / (1 + a) is 1 to within their rounding.
	EXPECT_NEAR(1, d.analyse_block(ones.data(), 100), 1e-5);

	d.set_analysis_time(0.01f);
	d.set_sample_freq(48000);
	d.clear_buffers();
	const auto sine = dsp_test::make_sine(48000, 1000, 48000, 2);
	std::vector<float> rms(sine.size());
	d.process_block(rms.data(), sine.data(), long(sine.size()));
	EXPECT_NEAR(std::sqrt(2.), rms.back(), 0.01);
}

TEST(RmsDetector, block_forms_agree_and_split_cleanly)
{
	const auto in = make_noise(300);
	dsp::RmsDetector proto;
	expect_split_invariant<dsp::RmsDetector>(proto, in, [](dsp::RmsDetector& d, float* o, const float* s, long n)
		{ d.process_block(o, s, n); });
	expect_split_invariant<dsp::RmsDetector>(proto, in, [](dsp::RmsDetector& d, float* o, const float* s, long n)
		{ d.process_block_no_sqrt(o, s, n); });

	dsp::RmsDetector a, b;
	std::vector<float> rms(in.size()), ms(in.size());
	a.process_block(rms.data(), in.data(), long(in.size()));
	b.process_block_no_sqrt(ms.data(), in.data(), long(in.size()));
	for (size_t i = 0; i < in.size(); ++i)
	{
		ASSERT_FLOAT_EQ(std::sqrt(ms[i]), rms[i]);
	}

	dsp::RmsDetector c, e;
	const std::vector<float> cst(50, 0.3f);
	c.constant_block(0.3f, 50);
	EXPECT_EQ(e.analyse_block(cst.data(), 50), float(std::sqrt(c.get_mean_sq())));

	EXPECT_TRUE(c.check_denormal());
	c.clear_buffers();
	EXPECT_EQ(0., c.get_mean_sq());
}

// The block analysis keeps the per-sample recursion's bits, whatever the
// lengths of the blocks (groups of four, tails of one to three samples) and the
// input (silence, tiny and loud values).
TEST(RmsDetector, block_analysis_matches_the_sample_recursion_bit_for_bit)
{
	std::vector<float> in = make_noise(1000);
	for (size_t i = 0; i < in.size(); ++i)
	{
		const float scale_arr[4] = { 1.0f, 0.0f, 1e-30f, 3e4f };
		in[i] *= scale_arr[(i / 97) % 4];
	}
	const long len_arr[] = { 1, 2, 3, 4, 5, 6, 7, 9, 64, 63, 500 };
	dsp_test::IsaRestore restore;
	for (bool avx2_flag : dsp_test::isa_list())
	for (long len : len_arr)
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		dsp::RmsDetector blk;
		dsp::RmsDetector ref;
		for (long pos = 0; pos + len <= long(in.size()); pos += len)
		{
			double y = 0;
			for (long j = 0; j < len; ++j)
			{
				y = ref.process_sample(in[size_t(pos + j)]);
			}
			ASSERT_EQ(float(std::sqrt(y)), blk.analyse_block(in.data() + pos, len)) << avx2_flag << " " << len << " " << pos;
			ASSERT_EQ(ref.get_mean_sq(), blk.get_mean_sq()) << avx2_flag << " " << len << " " << pos;
		}
	}
}

// Clip detector

// Blocks of every length up to a few vectors, a clip at each place: the scan
// of whole vectors and the tail both find it; NaN and full scale are no clip.
TEST(ClipDetector, finds_a_clip_at_any_place_of_any_block)
{
	const float value_arr[] = { 1.0001f, -1.0001f, std::bit_cast<float>(0x3F800001u), 1e30f,
		-std::numeric_limits<float>::infinity() };
	for (long len = 1; len <= 70; ++len)
	{
		for (long at = 0; at < len; ++at)
		{
			for (float v : value_arr)
			{
				std::vector<float> blk(size_t(len), 1.f);
				blk[size_t(at)] = v;
				dsp::ClipDetector c;
				c.activate_detection(true);
				c.process_block(blk.data(), len);
				ASSERT_TRUE(c.is_clipping()) << len << " " << at << " " << v;
			}
			std::vector<float> quiet(size_t(len), -1.f);
			quiet[size_t(at)] = std::numeric_limits<float>::quiet_NaN();
			dsp::ClipDetector c;
			c.activate_detection(true);
			c.process_block(quiet.data(), len);
			ASSERT_FALSE(c.is_clipping()) << len << " " << at;
		}
	}
}

TEST(ClipDetector, detects_only_while_active)
{
	dsp::ClipDetector c;
	const std::vector<float> loud(16, 2.f);
	c.process_block(loud.data(), 16);
	c.process_sample(3);
	EXPECT_FALSE(c.is_clipping());

	c.activate_detection(true);
	c.process_block(loud.data(), 16);
	EXPECT_TRUE(c.is_clipping());
	c.activate_detection(false);
	EXPECT_FALSE(c.is_clipping());

	c.activate_detection(true);
	c.process_sample(-1.5f);
	EXPECT_TRUE(c.is_clipping());
}

TEST(ClipDetector, full_scale_is_not_a_clip)
{
	dsp::ClipDetector c;
	c.activate_detection(true);
	const std::vector<float> fs = { 1, -1, 0.5f, -0.999f, 1 };
	c.process_block(fs.data(), long(fs.size()));
	c.process_sample(1);
	c.process_sample(-1);
	EXPECT_FALSE(c.is_clipping());

	// Any position in the block counts, the last one too.
	std::vector<float> late = fs;
	late.back() = -1.0001f;
	c.process_block(late.data(), long(late.size()));
	EXPECT_TRUE(c.is_clipping());
}

TEST(ClipDetector, clear_state_answers_what_it_cleared)
{
	dsp::ClipDetector c;
	c.activate_detection(true);
	EXPECT_FALSE(c.clear_state());
	c.process_sample(5);
	EXPECT_TRUE(c.clear_state());
	EXPECT_FALSE(c.is_clipping());
	EXPECT_FALSE(c.clear_state());

	// The flag is sticky until cleared.
	c.process_sample(5);
	const std::vector<float> quiet(8, 0.f);
	c.process_block(quiet.data(), 8);
	c.process_block(quiet.data(), 0);
	EXPECT_TRUE(c.is_clipping());
}
