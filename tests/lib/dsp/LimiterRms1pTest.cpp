/*
 * Checks a limiter that follows a smoothed mean square of its input and, once this exceeds a
 * threshold, scales the signal by the level divided by the RMS. Below the threshold the samples
 * must come out untouched, bit for bit. The detector state carries over from block to block, which
 * the split tests rely on, and clear_buffers resets it. The stereo path applies one gain to both
 * channels, taken from the louder one.
 */
#include "dsp/LimiterRms1p.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using dsp_test::make_noise;

TEST(LimiterRms1p, a_signal_below_the_threshold_passes_bit_for_bit)
{
	dsp::LimiterRms1p lim;
	const auto in = make_noise(5000, 0.9f);   // mean square about 0.27
	std::vector<float> out(in.size());
	lim.process_block(out.data(), in.data(), long(in.size()));
	// Exact equality holds only if the gain below the threshold is exactly 1, with no rounding on
	// the way.
	EXPECT_EQ(in, out);

	std::vector<float> l = in, r = make_noise(5000, 0.5f, 7);
	// Kept aside because the stereo call below works in place and overwrites its sources.
	const auto r_in = r;
	lim.process_block_stereo(l.data(), r.data(), l.data(), r.data(), long(l.size()));
	EXPECT_EQ(in, l);
	EXPECT_EQ(r_in, r);
}

TEST(LimiterRms1p, a_constant_above_the_threshold_settles_at_the_level)
{
	dsp::LimiterRms1p lim;
	std::vector<float> data(20000, 2.f);
	lim.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_NEAR(1, data.back(), 1e-5);   // 2 * 1 / sqrt(4)

	// Level L with threshold L^2 holds the RMS at L.
	dsp::LimiterRms1p lim2;
	lim2.set_level(0.5f);
	lim2.set_threshold(0.25f);
	std::vector<float> neg(20000, -3.f);
	lim2.process_block(neg.data(), neg.data(), long(neg.size()));
	// The mean square settles at 9, so the gain is 0.5 / 3 and -3 becomes -0.5 with its sign kept.
	// With the threshold at the square of the level, the gain is also 1 right at the crossing, so
	// it sets in without a jump.
	EXPECT_NEAR(-0.5, neg.back(), 1e-5);
}

TEST(LimiterRms1p, a_short_peak_passes_and_a_sustained_one_is_pulled_down)
{
	dsp::LimiterRms1p lim;
	std::vector<float> data(4000, 0.f);
	data[100] = 10;
	lim.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_EQ(10.f, data[100]);   // mean square rises by about 0.24 only

	dsp::LimiterRms1p lim2;
	auto sine = dsp_test::make_sine(44100, 500, 44100, 4);
	const auto in = sine;
	lim2.process_block(sine.data(), sine.data(), long(sine.size()));
	long first_limited = -1;
	for (size_t i = 0; i < in.size() && first_limited < 0; ++i)
	{
		// Samples pass unchanged until the gain sets in, so the first difference marks that
		// moment. If there were none, the index would stay at -1 and fail the lower bound below.
		if (sine[i] != in[i])
		{
			first_limited = long(i);
		}
	}
	// Mean square of a sine of 4 is 8: it passes 1 within a few milliseconds.
	EXPECT_GT(first_limited, 10);
	EXPECT_LT(first_limited, 400);
	double sum = 0;
	// Only the second half is measured, once the detector has settled. The RMS is then near 1,
	// with some slack because the mean square ripples along with the sine.
	for (size_t i = 22050; i < sine.size(); ++i)
	{
		sum += double(sine[i]) * sine[i];
	}
	EXPECT_NEAR(1, std::sqrt(sum / 22050), 0.05);
}

TEST(LimiterRms1p, stereo_uses_one_gain_from_the_louder_channel)
{
	dsp::LimiterRms1p mono, stereo;
	const auto left = dsp_test::make_sine(8000, 300, 44100, 3);
	const std::vector<float> right(left.size(), 0.f);
	// The right output starts at 1 so that the check for silence proves it was really written.
	std::vector<float> out_m(left.size()), out_l(left.size()), out_r(left.size(), 1.f);
	// With a silent right channel, the louder channel is the left one, so the stereo gain must
	// match that of a mono limiter fed the left signal.
	mono.process_block(out_m.data(), left.data(), long(left.size()));
	stereo.process_block_stereo(out_l.data(), out_r.data(), left.data(), right.data(), long(left.size()));
	for (size_t i = 0; i < left.size(); ++i)
	{
		ASSERT_NEAR(out_m[i], out_l[i], 1e-6 * std::fabs(out_m[i])) << i;
	}
	EXPECT_EQ(right, out_r);

	// Both channels get the same gain.
	dsp::LimiterRms1p st2;
	const auto half = dsp_test::make_sine(8000, 300, 44100, 1.5f);
	std::vector<float> o_l(left.size()), o_r(left.size());
	st2.process_block_stereo(o_l.data(), o_r.data(), left.data(), half.data(), long(left.size()));
	for (size_t i = 0; i < left.size(); ++i)
	{
		// The second signal is the same sine at half the amplitude, so both cross zero together
		// and this test guards both divisions.
		if (left[i] != 0)
		{
			ASSERT_NEAR(o_l[i] / left[i], o_r[i] / half[i], 1e-5) << i;
		}
	}
}

TEST(LimiterRms1p, blocks_cut_in_odd_pieces_give_the_same_output)
{
	dsp::LimiterRms1p proto;
	// A short analysis time makes the gain move strongly within 400 samples; otherwise a state
	// lost at a block border might not show.
	proto.set_analysis_time(0.001f);
	proto.set_level(0.5f);
	proto.set_threshold(0.25f);
	const auto in = make_noise(400, 2);
	dsp_test::expect_split_invariant<dsp::LimiterRms1p>(proto, in, [](dsp::LimiterRms1p& l, float* d, const float* s, long n)
		{ l.process_block(d, s, n); });

	// Stereo, with the left channel reversed as the right one.
	const long n = long(in.size());
	std::vector<float> r_src(in.rbegin(), in.rend());
	auto run = [&](dsp::LimiterRms1p& l, std::vector<float>& ol, std::vector<float>& orr, const std::vector<long>& pieces)
	{
		long pos = 0;
		for (long len : pieces)
		{
			l.process_block_stereo(ol.data() + pos, orr.data() + pos, in.data() + pos, r_src.data() + pos, len);
			pos += len;
		}
	};
	dsp::LimiterRms1p a = proto, b = proto;
	std::vector<float> al(n), ar(n), bl(n), br(n);
	run(a, al, ar, { n });
	// The pieces include an empty block and a single sample. The first five add up to 121, and the
	// last takes the remaining 279 of the 400.
	run(b, bl, br, { 3, 0, 17, 1, 100, n - 121 });
	EXPECT_EQ(al, bl);
	EXPECT_EQ(ar, br);
}

TEST(LimiterRms1p, forwards_to_the_detector)
{
	dsp::LimiterRms1p lim;
	std::vector<float> data(200, 3.f);
	lim.process_block(data.data(), data.data(), 200);
	EXPECT_TRUE(lim.check_denormal());

	// After clearing, the same input gives the same output as a fresh limiter.
	lim.clear_buffers();
	dsp::LimiterRms1p fresh;
	std::vector<float> a(200, 3.f), b(200, 3.f);
	lim.process_block(a.data(), a.data(), 200);
	fresh.process_block(b.data(), b.data(), 200);
	// Exact equality shows that clearing leaves nothing of the earlier 200 loud samples in the
	// detector.
	EXPECT_EQ(b, a);

	// A faster detector reacts sooner.
	dsp::LimiterRms1p fast;
	fast.set_sample_freq(48000);
	fast.set_analysis_time(0.001f);
	std::vector<float> c(200, 3.f);
	fast.process_block(c.data(), c.data(), 200);
	EXPECT_NEAR(1, c.back(), 1e-3);
	// With the default analysis time, the same 200 samples are too few to settle, so the output is
	// still above the level.
	EXPECT_GT(b.back(), 1.01f);

	float x = 5;
	// The detector is still loud from the run above, so its gain is below 1 and even one sample
	// processed by mistake would change the 5.
	lim.process_block(&x, &x, 0);
	lim.process_block_stereo(&x, &x, &x, &x, 0);
	EXPECT_EQ(5.f, x);
}
