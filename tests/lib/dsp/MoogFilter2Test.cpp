/*
 * Checks a four-pole ladder low-pass built from two second-order sections with an envelope-driven
 * limiter between them. The filter sets the analogue prototypes of its sections from the resonance
 * and gain compensation. The owner must then pass rate and cutoff to each section, transform it to
 * digital form and clear the dirty flag, which tune does for these tests. Responses are compared
 * with the closed form (1 + k * comp) / ((1 + s)^4 + k), where k is 4.05 times the resonance, and
 * processing is checked for limiting, block splits and clearing.
 */
#include "dsp/MoogFilter2.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using dsp_test::mag_z;

namespace
{

using Moog = dsp::MoogFilter2<1, 1>;

constexpr float SAMPLE_FREQ = 44100;

// What the owner does after changing rate, cutoff or resonance.
void tune(Moog& m, float fc)
{
	m.set_sample_freq(SAMPLE_FREQ);
	m.set_freq(fc);
	for (dsp::BiquadS* b : { &m.use_biq_1(), &m.use_biq_2() })
	{
		b->set_sample_freq(SAMPLE_FREQ);
		b->set_freq(fc);
		// Must come last for the section, as the digital coefficients are derived from the rate
		// and cutoff set just above.
		b->transform_s_to_z();
	}
	m.use_env().set_sample_freq(SAMPLE_FREQ);
	// Marks the current settings as applied, so a later dirty flag can only come from a new
	// change.
	m.clear_dirty_flag();
}

// Product of both sections' digital responses at f.
double mag_ladder(Moog& m, double f)
{
	float b1[3], a1[3], b2[3], a2[3];
	m.use_biq_1().get_z_eq(b1, a1);
	m.use_biq_2().get_z_eq(b2, a2);
	// The sections run one after the other, so their magnitudes multiply.
	return mag_z(b1, a1, 3, f, SAMPLE_FREQ) * mag_z(b2, a2, 3, f, SAMPLE_FREQ);
}

// Prototype product in ascending powers of s.
std::vector<double> proto_den(Moog& m)
{
	float n1[3], d1[3], n2[3], d2[3];
	m.use_biq_1().get_s_eq(n1, d1);
	m.use_biq_2().get_s_eq(n2, d2);
	std::vector<double> p(5, 0.);
	for (int i = 0; i < 3; ++i)
	{
		for (int j = 0; j < 3; ++j)
		{
			// Multiplying two quadratics adds the powers, so term i times term j goes to i + j.
			// Two sections of 1, 2, 1 give 1, 4, 6, 4, 1.
			p[i + j] += double(d1[i]) * d2[j];
		}
	}
	return p;
}

}  // namespace

TEST(MoogFilter2, sections_multiply_to_the_four_pole_ladder)
{
	for (float reso : { 0.f, 0.1f, 0.5f, 0.8f, 1.f })
	{
		Moog m;
		m.set_reso(reso);
		const double k = 4.05 * reso;
		// The coefficients of (1 + s)^4 + k in ascending powers: the feedback k changes the
		// constant term alone.
		const std::vector<double> expected = { 1 + k, 4, 6, 4, 1 };
		const auto den = proto_den(m);
		for (int i = 0; i < 5; ++i)
		{
			EXPECT_NEAR(expected[i], den[i], 2e-5) << "reso " << reso << " power " << i;
		}
	}
}

TEST(MoogFilter2, resonance_0_gives_two_times_one_plus_s_squared)
{
	Moog m;
	m.set_reso(0);
	float n[3], d[3];
	m.use_biq_1().get_s_eq(n, d);
	EXPECT_EQ((std::vector<float> { 1, 2, 1 }), std::vector<float>(d, d + 3));
	EXPECT_EQ((std::vector<float> { 1, 0, 0 }), std::vector<float>(n, n + 3));
	m.use_biq_2().get_s_eq(n, d);
	EXPECT_EQ((std::vector<float> { 1, 2, 1 }), std::vector<float>(d, d + 3));
	EXPECT_EQ((std::vector<float> { 1, 0, 0 }), std::vector<float>(n, n + 3));

	tune(m, 1000);
	EXPECT_NEAR(1, mag_ladder(m, 0), 1e-4);
	EXPECT_NEAR(0.25, mag_ladder(m, 1000), 1e-4);   // |1 / (1 + j)^4|
	// The prototype fades to nothing at infinite frequency, and the digital filter places that
	// point at half the sample rate.
	EXPECT_NEAR(0, mag_ladder(m, SAMPLE_FREQ / 2), 1e-6);
}

TEST(MoogFilter2, response_at_dc_and_cutoff_follows_k_and_gain_compensation)
{
	struct Case { float _reso; float _comp; };
	const Case cases[] = { { 0.5f, 0 }, { 0.5f, 1 }, { 0.3f, 0.5f }, { 0.9f, 1 }, { 0.2f, 0 } };
	for (auto const& c : cases)
	{
		Moog m;
		m.set_gain_comp(c._comp);
		m.set_reso(c._reso);
		tune(m, 2000);
		const double k = 4.05 * c._reso;
		// Compensation scales the numerator: 0 leaves the DC loss of 1 / (1 + k), and 1 cancels
		// it. At resonance 0.9, k is 3.645 and the gain at cutoff reaches 4.645 / 0.355, about 13,
		// which is why the tolerance there is relative.
		const double num = 1 + k * c._comp;
		EXPECT_NEAR(num / (1 + k), mag_ladder(m, 0), 2e-4) << c._reso << " " << c._comp;
		// (1 + j)^4 = -4
		EXPECT_NEAR(num / std::fabs(k - 4), mag_ladder(m, 2000), 2e-3 * num / std::fabs(k - 4)) << c._reso;
	}

	// The Part's figure: resonance 0.5 without compensation loses 1 / 3.025 at DC.
	Moog m;
	// Resonance is left at its default of 0.5, so k = 2.025 and the DC gain is 1 / 3.025.
	tune(m, 1000);
	EXPECT_NEAR(0.3306, mag_ladder(m, 0), 1e-4);
	m.set_gain_comp(1);
	EXPECT_TRUE(m.is_dirty());
	// The new compensation reaches the digital coefficients only through another transform, so the
	// response is read after tuning again.
	tune(m, 1000);
	EXPECT_NEAR(1, mag_ladder(m, 0), 1e-4);
}

TEST(MoogFilter2, processing_a_quiet_dc_settles_at_the_dc_gain)
{
	Moog m;
	tune(m, 1000);
	// The input is kept tiny so that the limiter between the sections stays out of the way and the
	// linear DC gain can be read.
	std::vector<float> data(20000, 0.01f);
	m.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_NEAR(0.01 / 3.025, data.back(), 1e-6);
}

TEST(MoogFilter2, a_loud_input_is_limited_between_the_sections)
{
	Moog m;
	m.set_reso(0.95f);
	tune(m, 500);
	// Second section made transparent: the output is what enters it.
	const float id_b[3] = { 1, 0, 0 };
	const float id_a[3] = { 1, 0, 0 };
	// Has to follow tune, whose transform would overwrite these coefficients.
	m.use_biq_2().set_z_eq(id_b, id_a);

	auto sig = dsp_test::make_sine(44100, 200, SAMPLE_FREQ, 20);
	m.process_block(sig.data(), sig.data(), long(sig.size()));
	// Only the second half is measured, after the filter and the envelope have settled.
	const float p = dsp_test::peak(sig.data() + 22050, 22050);
	// The envelope rises in about 1 ms, so each peak overshoots a little.
	EXPECT_GT(p, 0.9f);
	EXPECT_LT(p, 1.25f);
}

TEST(MoogFilter2, blocks_cut_in_odd_pieces_give_the_same_output)
{
	Moog m;
	m.set_reso(0.9f);
	m.set_gain_comp(0.5f);
	tune(m, 3000);
	const auto in = dsp_test::make_noise(600, 4);
	dsp_test::expect_split_invariant<Moog>(m, in, [](Moog& f, float* d, const float* s, long n)
		{ f.process_block(d, s, n); });
}

TEST(MoogFilter2, clear_buffers_restarts_from_silence)
{
	Moog m;
	tune(m, 3000);
	const auto in = dsp_test::make_noise(100, 3);
	std::vector<float> a(100), b(100);
	// Copied after tuning but before any processing, so it has the same coefficients and still
	// holds silence.
	Moog fresh = m;
	m.process_block(a.data(), in.data(), 100);
	m.clear_buffers();
	m.process_block(a.data(), in.data(), 100);
	fresh.process_block(b.data(), in.data(), 100);
	// Equality requires the clear to reset both sections and the envelope while keeping the tuned
	// coefficients.
	EXPECT_EQ(b, a);
}

TEST(MoogFilter2, constructor_defaults)
{
	Moog m;
	EXPECT_EQ(0.5f, m.get_reso());
	EXPECT_EQ(0.f, m.get_gain_comp());
	// Rate and cutoff stay at 0 until the owner sets them, so a new filter starts dirty and must
	// be tuned before use.
	EXPECT_EQ(0.f, m.get_sample_freq());
	EXPECT_EQ(0.f, m.get_freq());
	EXPECT_TRUE(m.is_dirty());

	// Envelope: attack 1 ms, no hold, release 10 ms at 44100 Hz.
	dsp::EnvFollowerPeak env = m.use_env();
	const float c_atk = 1 - std::exp(-1 / 44.1f);
	// From 0 towards an input of 1, one attack step covers the fraction c_atk of the distance. 1
	// ms is 44.1 samples, so this is about 0.0224.
	EXPECT_EQ(c_atk, env.process_sample(1));
	const float c_rls = 1 - std::exp(-1 / 441.f);
	// With no hold, the release starts on the very next sample and moves the envelope towards 0 by
	// c_rls of its height, about 0.0023.
	EXPECT_EQ(c_atk + (0 - c_atk) * c_rls, env.process_sample(0));
}
