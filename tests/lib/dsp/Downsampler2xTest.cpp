/*
 * Checks a 2:1 downsampler with eight coefficients in three ways: by its steady gain on constant,
 * alternating and sine inputs, against an independent double-precision model, and by exact outputs
 * in simple cases. Most tests take a filter from make_ds and push a whole signal through run,
 * which returns half as many samples. The filter keeps state between calls, so two outputs are
 * compared only when both filters start from equal states.
 */
#include "dsp/Downsampler2x.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Ds = dsp::Downsampler2x<8>;

// The sound engine's coefficient set.
const float COEFS[8] = {
	0.046505354f, 0.17018425f, 0.3341874f, 0.50177765f,
	0.65022165f, 0.772369f, 0.8718102f, 0.9579739f
};

Ds make_ds()
{
	Ds d;
	d.set_coefs(COEFS);
	return d;
}

// process_block counts output samples, so it reads two inputs for each; an odd last input is left
// out. The state of d carries on into the next call.
std::vector<float> run(Ds& d, const std::vector<float>& in)
{
	std::vector<float> out(in.size() / 2);
	d.process_block(out.data(), in.data(), long(out.size()));
	return out;
}

// Steady-state gain for a sine at f (input rate fs).
double sine_gain(double f, double fs)
{
	Ds d = make_ds();
	const auto in = dsp_test::make_sine(40000, f, fs);
	const auto out = run(d, in);
	// Of the 20000 outputs, only the second half is measured, once the start-up transient has died
	// away.
	return dsp_test::peak(out.data() + 10000, 10000);
}

// Two chains of first-order all-pass cells in double precision.
std::vector<double> reference(const float* c, const std::vector<float>& in)
{
	double xm[8] = {}, ym[8] = {};
	std::vector<double> out;
	for (size_t i = 0; i + 1 < in.size(); i += 2)
	{
		// The later sample of each pair enters the chain of even coefficients, the earlier one
		// that of the odd coefficients.
		double u[2] = { in[i + 1], in[i] };
		for (int k = 0; k < 8; ++k)
		{
			// A reference, so each cell's output becomes the input of the next cell in the same
			// chain.
			double& v = u[k & 1];
			const double y = (v - ym[k]) * c[k] + xm[k];
			xm[k] = v;
			ym[k] = y;
			v = y;
		}
		out.push_back((u[0] + u[1]) / 2);
	}
	return out;
}

}  // namespace

TEST(Downsampler2x, dc_passes_and_input_nyquist_is_removed)
{
	for (float v : { 1.f, -0.3f })
	{
		Ds d = make_ds();
		const auto out = run(d, std::vector<float>(2000, v));
		EXPECT_NEAR(v, out.back(), 1e-6);
	}

	const float other[8] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f };
	for (const float* c : { COEFS, other })
	{
		Ds d;
		d.set_coefs(c);
		std::vector<float> alt(2000);
		for (size_t i = 0; i < alt.size(); ++i)
		{
			// One chain sees only 1 and the other only -1. An all-pass has unit gain at DC, so the
			// average settles at 0 for both coefficient sets.
			alt[i] = (i & 1) ? -1.f : 1.f;
		}
		const auto out = run(d, alt);
		EXPECT_NEAR(0, out.back(), 1e-6);
	}
}

TEST(Downsampler2x, the_coefficients_make_a_half_band_low_pass)
{
	const double fs = 88200;
	EXPECT_NEAR(1, sine_gain(1000, fs), 1e-3);
	EXPECT_NEAR(1, sine_gain(15000, fs), 1e-3);
	// Past the output's Nyquist frequency, images are strongly attenuated.
	EXPECT_LT(sine_gain(30000, fs), 1e-3);
	// At the 44100 Hz output rate, 40000 Hz would fold down to 4100 Hz; the measured peak is what
	// leaks through.
	EXPECT_LT(sine_gain(40000, fs), 1e-3);

	// And the processing is exactly the all-pass structure on those values.
	Ds d = make_ds();
	const auto in = dsp_test::make_noise(1000);
	const auto out = run(d, in);
	const auto ref = reference(COEFS, in);
	for (size_t i = 0; i < out.size(); ++i)
	{
		ASSERT_NEAR(ref[i], out[i], 1e-5) << i;
	}
}

TEST(Downsampler2x, zero_coefficients_make_a_one_sample_delay)
{
	Ds d;   // constructed with all coefficients 0
	const std::vector<float> in = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
	// The fifth output is the first input pair, (1 + 2) / 2 = 1.5, and the sixth is (3 + 4) / 2 =
	// 3.5.
	const auto out = run(d, in);
	// Each cell delays by one output sample; four cells per chain.
	EXPECT_EQ((std::vector<float> { 0, 0, 0, 0, 1.5f, 3.5f }), out);
}

TEST(Downsampler2x, in_place_matches_separate_buffers)
{
	const auto in = dsp_test::make_noise(512);
	Ds a = make_ds(), b = make_ds();
	const auto out = run(a, in);
	std::vector<float> data = in;
	// Output i lands at or before its inputs 2i and 2i + 1, so a front-to-back pass overwrites
	// only what it has read.
	b.process_block(data.data(), data.data(), 256);
	EXPECT_EQ(out, std::vector<float>(data.begin(), data.begin() + 256));
}

TEST(Downsampler2x, clear_buffers_gives_a_fresh_impulse_response)
{
	std::vector<float> imp(64, 0.f);
	imp[0] = 1;
	Ds fresh = make_ds();
	const auto ref = run(fresh, imp);

	Ds d = make_ds();
	// Fills the state with noise, whose tail would add to the impulse response if it were not
	// cleared.
	run(d, dsp_test::make_noise(100));
	d.clear_buffers();
	EXPECT_EQ(ref, run(d, imp));
}

TEST(Downsampler2x, check_denormal_sees_negative_zero_and_denormals)
{
	Ds d;   // zero coefficients: every cell passes on its previous input
	EXPECT_TRUE(d.check_denormal());
	std::vector<float> nz(20, -0.0f);
	run(d, nz);
	EXPECT_FALSE(d.check_denormal());
	d.clear_buffers();
	EXPECT_TRUE(d.check_denormal());

	// 1e-40 is below the smallest normal float, about 1.18e-38.
	std::vector<float> den(20, 1e-40f);
	run(d, den);
	EXPECT_FALSE(d.check_denormal());
	d.clear_buffers();
	EXPECT_TRUE(d.check_denormal());
}

TEST(Downsampler2x, works_through_its_interface)
{
	// Widening floats to double and back is exact, so both filters can be expected to match to the
	// last bit.
	std::vector<double> cd(COEFS, COEFS + 8);
	Ds concrete;
	dsp::Downsampler2xInterface& itf = concrete;
	itf.set_coefs(cd);

	Ds direct = make_ds();
	const auto in = dsp_test::make_noise(64);
	std::vector<float> a(32), b(32);
	itf.process_block(a.data(), in.data(), 32);
	direct.process_block(b.data(), in.data(), 32);
	EXPECT_EQ(b, a);
	EXPECT_EQ(direct.process_sample(in.data()), itf.process_sample(in.data()));

	// An empty block writes nothing; a short list leaves the other coefficients.
	float x = 3;
	itf.process_block(&x, in.data(), 0);
	EXPECT_EQ(3.f, x);
	Ds partial;
	partial.set_coefs(COEFS);
	// Replaces coefficient 0 only; the expected filter gets the same mix by hand.
	partial.set_coefs(std::vector<double> { 0.5 });
	Ds expected;
	float c2[8];
	std::copy(COEFS, COEFS + 8, c2);
	c2[0] = 0.5f;
	expected.set_coefs(c2);
	EXPECT_EQ(run(expected, in), run(partial, in));
}
