/*
 * Checks a feedback comb filter, then the two parts it rests on: the four-point Lagrange weights
 * and the ring buffer of the delay line. The comb tests mostly feed an impulse and compare the
 * place and height of each echo, which shows the delay, the feedback and the interpolation at
 * once. The delay the comb reports is one sample longer than the echo spacing, so a spacing of 100
 * reads as 101. Bypass filters stand in both filter slots of the comb type.
 */
#include "dsp/DelayLineFracFir4Base.h"
#include "dsp/FilterBypass.h"
#include "dsp/FilterComb.h"
#include "dsp/InterpFirMakerLagrange4.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using Comb = dsp::FilterComb<dsp::InterpFirMakerLagrange4<float>, dsp::FilterBypass, dsp::FilterBypass, std::allocator<float>>;

// The comb keeps its ring between calls, so callers pass one that is new or has just been cleared.
std::vector<float> impulse_response(Comb& c, long nbr_spl)
{
	std::vector<float> out(nbr_spl);
	for (long i = 0; i < nbr_spl; ++i)
	{
		out[i] = c.process_sample((i == 0) ? 1.f : 0.f);
	}
	return out;
}

// Positions and values of the non-zero samples.
std::vector<std::pair<long, float>> nonzero(const std::vector<float>& v)
{
	std::vector<std::pair<long, float>> r;
	for (size_t i = 0; i < v.size(); ++i)
	{
		// An exact test against 0 is enough, as taps of weight 0 add nothing to the output.
		if (v[i] != 0)
		{
			r.emplace_back(long(i), v[i]);
		}
	}
	return r;
}

}  // namespace

TEST(FilterComb, defaults_delay_exactly_100_samples_with_feedback_one_half)
{
	Comb c;
	EXPECT_EQ(101.f, c.get_delay_spl());
	EXPECT_EQ(101, c.get_delay_int());
	EXPECT_EQ((std::vector<float> { 0, 1, 0, 0 }), std::vector<float>(c.get_interp(), c.get_interp() + 4));
	EXPECT_EQ((std::vector<float> { 0, 0.5f, 0, 0 }), std::vector<float>(c.get_fdbk(), c.get_fdbk() + 4));
	// The lowest frequency sets the longest delay: 44100 / 50 + 2 = 884. The ring takes the next
	// power of two with room for it, 1024.
	EXPECT_EQ(884, c.use_delay_line().get_max_delay());
	EXPECT_EQ(1024, c.use_delay_line().get_len());

	auto ir = impulse_response(c, 2500);
	const std::vector<std::pair<long, float>> expected = {
		{ 0, 1 }, { 100, 0.5f }, { 200, 0.25f }, { 300, 0.125f }, { 400, 0.0625f },
		{ 500, 0.03125f }, { 600, 0.015625f }, { 700, 0.0078125f }, { 800, 0.00390625f },
		{ 900, 0.001953125f }, { 1000, 0.0009765625f }, { 1100, 0.00048828125f },
		{ 1200, 0.000244140625f }, { 1300, 0.0001220703125f }, { 1400, 6.103515625e-05f },
		{ 1500, 3.0517578125e-05f }, { 1600, 1.52587890625e-05f }, { 1700, 7.62939453125e-06f },
		{ 1800, 3.814697265625e-06f }, { 1900, 1.9073486328125e-06f }, { 2000, 9.5367431640625e-07f },
		{ 2100, 4.76837158203125e-07f }, { 2200, 2.384185791015625e-07f },
		{ 2300, 1.1920928955078125e-07f }, { 2400, 5.9604644775390625e-08f },
	};
	// The echoes are powers of two down to 2^-24, exact in float. The run of 2500 samples also
	// wraps the 1024-sample ring twice.
	EXPECT_EQ(expected, nonzero(ir));
}

TEST(FilterComb, integer_and_fractional_delays)
{
	Comb c;
	c.set_freq(882);
	EXPECT_EQ(51, c.get_delay_int());
	// 44100 / 882 = 50, so the echoes come 50 samples apart.
	auto ir = impulse_response(c, 120);
	EXPECT_EQ((std::vector<std::pair<long, float>> { { 0, 1 }, { 50, 0.5f }, { 100, 0.25f } }), nonzero(ir));

	// 44100 / f = 100.5: half a sample, the taps get the Lagrange weights at 0.5.
	c.set_freq(44100 / 100.5f);
	// The ring still holds echoes of the first impulse, which would mix with the new response.
	c.clear_buffers();
	EXPECT_EQ(102, c.get_delay_int());
	EXPECT_EQ((std::vector<float> { -0.0625f, 0.5625f, 0.5625f, -0.0625f }),
		std::vector<float>(c.get_interp(), c.get_interp() + 4));
	ir = impulse_response(c, 103);
	// The echo is centred on 100.5 and spreads over samples 99 to 102; for instance 0.5 * 0.5625 =
	// 0.28125 at 100. The run stops before the second echo.
	EXPECT_EQ(0.5f * -0.0625f, ir[99]);
	EXPECT_EQ(0.5f * 0.5625f, ir[100]);
	EXPECT_EQ(0.5f * 0.5625f, ir[101]);
	EXPECT_EQ(0.5f * -0.0625f, ir[102]);
}

TEST(FilterComb, teeth_fall_on_multiples_of_the_frequency)
{
	// Feedback 0.5: gain 1 / (1 - 0.5) = 2 on the teeth, 1 / 1.5 between them.
	const float fs = 44100;
	const float f = 437;
	// At f and 2f the loop holds whole periods and the echoes add up. At f / 2 and 1.5f it holds
	// an odd number of half periods, so successive echoes alternate in sign.
	for (auto [freq, gain] : { std::pair { f, 2.f }, { 2 * f, 2.f }, { f / 2, 1 / 1.5f }, { 1.5f * f, 1 / 1.5f } })
	{
		Comb c;
		c.set_freq(f);
		const auto in = dsp_test::make_sine(long(fs), freq, fs, 0.1f);
		float p = 0;
		for (size_t i = 0; i < in.size(); ++i)
		{
			const float y = c.process_sample(in[i]);
			// The first half is skipped to let the echoes build up to their steady level.
			if (i > in.size() / 2)
			{
				p = std::max(p, std::fabs(y));
			}
		}
		EXPECT_NEAR(gain, p / 0.1f, 0.01) << freq;
	}
}

TEST(FilterComb, a_frequency_below_the_minimum_clamps_to_the_longest_delay)
{
	// 49 Hz would need 44100 / 49 + 1 = 901 samples, more than the 884 there are. NaN fails every
	// ordered comparison, so it is tried as well as plain low values.
	for (float f : { 49.f, 10.f, 0.f, std::numeric_limits<float>::quiet_NaN() })
	{
		Comb c;   // lowest frequency 50 Hz: longest delay 884 samples
		c.set_freq(f);
		EXPECT_EQ(884.f, c.get_delay_spl()) << f;
		EXPECT_EQ(884, c.get_delay_int()) << f;
		const auto ir = impulse_response(c, 1000);
		EXPECT_EQ((std::vector<std::pair<long, float>> { { 0, 1 }, { 883, 0.5f } }), nonzero(ir)) << f;
	}

	// The lowest frequency itself fits without clamping.
	Comb c;
	c.set_freq(50);
	// 44100 / 50 + 1 = 883, one below the limit.
	EXPECT_EQ(883.f, c.get_delay_spl());
}

TEST(FilterComb, rate_and_minimum_frequency_resize_and_clear_the_ring)
{
	Comb c;
	c.process_sample(1);
	c.set_sample_freq(96000);
	EXPECT_EQ(1922, c.use_delay_line().get_max_delay());   // ceil(96000 / 50) + 2
	EXPECT_EQ(2048, c.use_delay_line().get_len());
	// The frequency survives the change of rate, and the delay is worked out again from it: 96000
	// / 441 + 1 is about 218.69.
	EXPECT_NEAR(96000 / 441.f + 1, c.get_delay_spl(), 1e-4);
	const auto ir = impulse_response(c, 10);
	EXPECT_EQ((std::vector<std::pair<long, float>> { { 0, 1 } }), nonzero(ir));

	c.set_min_freq(20);
	// 96000 / 20 + 2 = 4802, too much for a ring of 4096.
	EXPECT_EQ(4802, c.use_delay_line().get_max_delay());
	EXPECT_EQ(8192, c.use_delay_line().get_len());

	c.set_feedback(-0.25f);
	c.set_sample_freq(44100);
	c.set_freq(441);
	// Back at a whole delay of 100, a single tap carries the feedback, which has outlived the
	// changes of rate and frequency.
	EXPECT_EQ((std::vector<float> { 0, -0.25f, 0, 0 }), std::vector<float>(c.get_fdbk(), c.get_fdbk() + 4));
}

TEST(FilterComb, clear_buffers_restarts_from_silence)
{
	Comb a, b;
	a.set_freq(300);
	b.set_freq(300);
	const auto noise = dsp_test::make_noise(777);
	for (float x : noise)
	{
		// 777 samples cover more than five loop periods of 147, so the ring is full of old echoes
		// before the clearing.
		a.process_sample(x);
	}
	a.clear_buffers();
	for (float x : noise)
	{
		ASSERT_EQ(b.process_sample(x), a.process_sample(x));
	}
}

TEST(InterpFirMakerLagrange4, weights_interpolate_cubics_exactly)
{
	// Nodes -1, 0, 1, 2 for the taps 0 to 3; value at t.
	for (float t : { 0.f, 0.25f, 0.5f, 0.9f })
	{
		float c[4];
		dsp::InterpFirMakerLagrange4<float>::make_interpolator(c, t);
		auto poly = [](double x) { return 2 - x + 0.5 * x * x - 0.25 * x * x * x; };
		double y = 0;
		for (int k = 0; k < 4; ++k)
		{
			// Tap k sits at node k - 1. Four points determine a cubic, so the weighted sum must
			// return its value at t, up to rounding.
			y += c[k] * poly(k - 1);
		}
		EXPECT_NEAR(poly(t), y, 1e-6) << t;
		// Weights that sum to 1 leave a constant signal unchanged.
		EXPECT_NEAR(1, c[0] + c[1] + c[2] + c[3], 1e-6) << t;
	}
}

TEST(DelayLineData, sizes_a_power_of_two_ring_between_guards)
{
	dsp::DelayLineFracFir4Base<float> line;   // maximum delay 4 samples
	// ceil(4) + 3 - 1 = 6 fits in 8. The mask is the length minus one, and three guard samples
	// bring the buffer to 11.
	EXPECT_EQ(8, line.get_len());
	EXPECT_EQ(7, line.get_mask());
	EXPECT_EQ(11, line.get_buf_size());
	EXPECT_EQ(1, line.get_delay());
	EXPECT_EQ(0, line.get_write_pos());

	// ceil(6) + 3 - 1 = 8 needs 16.
	line.set_max_time(6);
	line.update_buffer_size();
	EXPECT_EQ(16, line.get_len());
	EXPECT_EQ(19, line.get_buf_size());

	// The guard repeats the ring's first samples.
	float* buf = line.use_buffer();
	for (int i = 0; i < 16; ++i)
	{
		buf[i] = float(i + 1);
	}
	line.copy_guard();
	// With the guard, four samples read from ring index 15 run on to 18 without wrapping.
	EXPECT_EQ((std::vector<float> { 1, 2, 3 }), std::vector<float>(buf + 16, buf + 19));
	line.clear_buffers();
	EXPECT_EQ(std::vector<float>(19, 0.f), std::vector<float>(buf, buf + 19));

	// Nothing to size without a positive time and rate.
	dsp::DelayLineData<float> empty;
	empty.update_buffer_size();
	EXPECT_EQ(0, empty.get_len());
	EXPECT_EQ(nullptr, empty.use_buffer());
	// Nothing is checked afterwards: the call only has to cope with having no buffer.
	empty.copy_guard();
}
