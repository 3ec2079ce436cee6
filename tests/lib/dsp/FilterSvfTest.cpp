#include "dsp/FilterSvf.h"
#include "dsp/WaveshaperPreGainPoly2.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Svf = dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64>>;

Svf make_svf(float fs, float fc, float reso)
{
	Svf f;
	f.set_sample_freq(fs);
	f.set_freq(fc);
	f.set_reso(reso);
	f.update_filter();
	return f;
}

// Steady-state peak of one output for a sine at f.
template <class Get>
float sine_gain(Svf f, float fs, float freq, Get get)
{
	const auto in = dsp_test::make_sine(long(fs), freq, fs, 0.01f);
	float p = 0;
	for (size_t i = 0; i < in.size(); ++i)
	{
		const float y = get(f.process_sample(in[i]));
		if (i >= in.size() / 2)
		{
			p = std::max(p, std::fabs(y));
		}
	}
	return p / 0.01f;
}

}  // namespace

TEST(FilterSvf, coefficients_at_the_resonance_extremes)
{
	const Svf r0 = make_svf(44100, 1000, 0);
	EXPECT_EQ(float(2 * std::sin(dsp_test::PI * double(1000.f / 88200.f))), r0.get_f());
	EXPECT_EQ(2.f, r0.get_damp());
	EXPECT_EQ(1.f, r0.get_pre_gain());

	const Svf r1 = make_svf(44100, 1000, 1);
	EXPECT_EQ(0.f, r1.get_damp());
	EXPECT_EQ(1.0078125f, r1.get_pre_gain());

	// In between: t = sin(reso pi / 2)^0.333; the pre-gain leaves 1 only for t
	// close to 1.
	for (float reso : { 0.5f, 0.95f })
	{
		const Svf rh = make_svf(44100, 1000, reso);
		const float t = float(std::pow(std::sin(reso * dsp_test::PI / 2), 0.333));
		EXPECT_NEAR(2 * (1 - t), rh.get_damp(), 1e-6) << reso;
		EXPECT_NEAR(std::max(1.f, 0.5f * t + 0.5078125f), rh.get_pre_gain(), 1e-6) << reso;
	}
}

TEST(FilterSvf, damping_is_capped_near_half_the_rate)
{
	// f = 2 sin(pi fc / (2 fs)) is about 1.307 at 20 kHz, where the cap
	// 1.5 / f - 0.625 f + 0.5 is well below the damping of 2 asked for.
	const Svf f = make_svf(44100, 20000, 0);
	const float fk = f.get_f();
	EXPECT_NEAR(1.307, fk, 1e-3);
	EXPECT_FLOAT_EQ(1.5f / fk - 0.625f * fk + 0.5f, f.get_damp());
	EXPECT_LT(f.get_damp(), 0.9f);

	// The capped filter stays stable.
	Svf g = f;
	const auto in = dsp_test::make_noise(20000);
	float p = 0;
	for (float x : in)
	{
		p = std::max(p, std::fabs(g.process_sample(x)._low));
	}
	EXPECT_LT(p, 100.f);
}

TEST(FilterSvf, outputs_are_low_high_band_and_their_sums)
{
	Svf f = make_svf(44100, 1000, 0.3f);
	const auto in = dsp_test::make_noise(200);
	for (float x : in)
	{
		const auto o = f.process_sample(x);
		ASSERT_NEAR(o._low + o._high, o._notch, 1e-5);
		ASSERT_NEAR(o._low + o._high + o._band, o._all, 1e-5);
	}

	// At DC the low-pass passes and the others settle at 0.
	Svf g = make_svf(44100, 1000, 0.3f);
	Svf::Output o {};
	for (int i = 0; i < 20000; ++i)
	{
		o = g.process_sample(0.01f);
	}
	EXPECT_NEAR(0.01f, o._low, 1e-6);
	EXPECT_NEAR(0, o._high, 1e-6);
	EXPECT_NEAR(0, o._band, 1e-6);
}

TEST(FilterSvf, response_of_a_damped_filter_matches_its_analog_model)
{
	// Resonance 0 is damping 2 (Q 0.5): at the cutoff the low-, high- and
	// band-pass are all 1/2; an octave up the low-pass follows 1 / (1 + s)^2.
	const float fs = 44100;
	const Svf f = make_svf(fs, 1000, 0);
	EXPECT_NEAR(0.5, sine_gain(f, fs, 1000, [](Svf::Output const& o) { return o._low; }), 0.02);
	EXPECT_NEAR(0.5, sine_gain(f, fs, 1000, [](Svf::Output const& o) { return o._high; }), 0.02);
	EXPECT_NEAR(0.5, sine_gain(f, fs, 1000, [](Svf::Output const& o) { return o._band; }), 0.02);
	EXPECT_NEAR(1 / 5., sine_gain(f, fs, 2000, [](Svf::Output const& o) { return o._low; }), 0.02);
}

TEST(FilterSvf, clear_buffers_restarts_from_silence)
{
	Svf f = make_svf(48000, 500, 0.7f);
	const Svf fresh = f;
	for (float x : dsp_test::make_noise(50))
	{
		f.process_sample(x);
	}
	f.clear_buffers();
	Svf g = fresh;
	for (float x : dsp_test::make_noise(50, 1, 99))
	{
		const auto a = f.process_sample(x);
		const auto b = g.process_sample(x);
		ASSERT_EQ(b._low, a._low);
		ASSERT_EQ(b._band, a._band);
	}
}

TEST(WaveshaperPreGainPoly2, bends_large_values_down)
{
	using Ws = dsp::WaveshaperPreGainPoly2<1, 64>;
	EXPECT_EQ(0.f, Ws::process_sample(0, 1.0078125f));
	EXPECT_EQ((1.0078125f - 0.5f / 64) * 0.5f, Ws::process_sample(0.5f, 1.0078125f));
	EXPECT_EQ(-(1 - 32.f / 64) * 32, Ws::process_sample(-32, 1));
}
