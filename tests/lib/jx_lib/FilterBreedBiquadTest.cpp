#include "jx_lib/FilterBreedBiquad.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedBiquad;
using jx_test::p100;

namespace
{

struct Proto
{
	float b[3];
	float a[3];
};

Proto s_eq(const FilterBreedBiquad& f, int stage)
{
	Proto p;
	f.use_stage(stage).get_s_eq(p.b, p.a);
	return p;
}

void design(FilterBreedBiquad& f, jx_lib::FilterShape shape, int nbr_stages, float freq, float reso, float aux = 1)
{
	f.set_shape(shape);
	f.set_nbr_stages(nbr_stages);
	f.set_freq(freq);
	f.set_reso(reso);
	f.set_aux(aux);
	f.update_filter();
}

}  // namespace

TEST(FilterBreedBiquad, LowPassIsButterworthWithResonanceOnTheLastSection)
{
	FilterBreedBiquad f;
	design(f, jx_lib::FilterShape_LOW_PASS, 1, 1000, 0);
	EXPECT_FLOAT_EQ(std::sqrt(2.f), s_eq(f, 0).a[1]);
	EXPECT_EQ(1.f, s_eq(f, 0).b[0]);

	f.set_reso(1);
	f.update_filter();
	EXPECT_FLOAT_EQ(std::sqrt(2.f) / 100, s_eq(f, 0).a[1]);

	design(f, jx_lib::FilterShape_HIGH_PASS, 3, 1000, 0.5f);
	for (int k = 0; k < 3; ++k)
	{
		const double a1 = 2 * std::cos((2 * k + 1) * jx_test::PI / 12) * (k == 2 ? p100(-0.5) : 1);
		EXPECT_NEAR(a1, s_eq(f, k).a[1], 1e-6) << "stage " << k;
		EXPECT_EQ(1.f, s_eq(f, k).b[2]);
		EXPECT_EQ(0.f, s_eq(f, k).b[0]);
	}
}

TEST(FilterBreedBiquad, PeakRunsAtMostTwoStagesNotchOne)
{
	FilterBreedBiquad f;
	design(f, jx_lib::FilterShape_PEAK, 3, 1000, 0.5f);
	EXPECT_EQ(2, f.get_nbr_active_stages());
	EXPECT_NEAR(p100(-0.25), s_eq(f, 0).a[1], 1e-6);
	EXPECT_NEAR(p100(-0.25), s_eq(f, 1).a[1], 1e-6);   // no extra resonance on the last one
	EXPECT_EQ(1.f, s_eq(f, 1).b[1]);

	design(f, jx_lib::FilterShape_NOTCH, 3, 1000, 0.4f);
	EXPECT_EQ(1, f.get_nbr_active_stages());
	EXPECT_NEAR(p100(-0.75 * 0.4) * p100(-0.4), s_eq(f, 0).a[1], 1e-6);
	EXPECT_EQ(0.f, s_eq(f, 0).b[1]);
	EXPECT_EQ(1.f, s_eq(f, 0).b[2]);
}

TEST(FilterBreedBiquad, NarrowBandPassIsCentredOnTheCutoff)
{
	FilterBreedBiquad f;
	design(f, jx_lib::FilterShape_BAND_PASS, 1, 1000, 0.75f);
	// w = 100^-0.5, c = 1.
	const double w = p100(-0.5);
	EXPECT_NEAR(w, s_eq(f, 0).b[1], 1e-6);
	EXPECT_NEAR(w * p100(-0.75), s_eq(f, 0).a[1], 1e-6);
	EXPECT_EQ(1.f, s_eq(f, 0).a[2]);

	// Second-order Butterworth pair mapped to the band: reciprocal poles.
	design(f, jx_lib::FilterShape_BAND_PASS, 2, 1000, 0.5f);
	const Proto p0 = s_eq(f, 0);
	const Proto p1 = s_eq(f, 1);
	EXPECT_NEAR(1, p0.a[2] * p1.a[2], 1e-5);
	EXPECT_EQ(1.f, p0.b[1]);
}

TEST(FilterBreedBiquad, WideBandPassStopsAt10HzAndFollowsTheCutoff)
{
	FilterBreedBiquad f;
	design(f, jx_lib::FilterShape_BAND_PASS, 1, 20, 0);
	// w = 100: upper corner h, lower corner 1/h raised to 10 Hz / 20 Hz.
	const double h = (100 + std::sqrt(100.0 * 100 + 4)) / 2;
	const double l = 0.5;
	const double c = std::sqrt(l * h);
	const double bv = (h - l) / c;
	EXPECT_NEAR(bv, s_eq(f, 0).b[1], 1e-4);
	EXPECT_NEAR(bv, s_eq(f, 0).a[1], 1e-4);
	EXPECT_NEAR(1 / (c * c), s_eq(f, 0).a[2], 1e-6);

	// A cut-off change alone redesigns the wide band...
	f.set_freq(40);
	f.update_filter();
	EXPECT_NEAR(1 / (0.25 * h), s_eq(f, 0).a[2], 1e-6);

	// ...but only re-transforms the narrow one.
	design(f, jx_lib::FilterShape_BAND_PASS, 1, 40, 0.5f);
	const Proto before = s_eq(f, 0);
	f.set_freq(4000);
	f.update_filter();
	const Proto after = s_eq(f, 0);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(before.a[i], after.a[i]);
		EXPECT_EQ(before.b[i], after.b[i]);
	}
	EXPECT_EQ(4000.f, f.use_stage(0).get_freq());
}

TEST(FilterBreedBiquad, LevelFollowsResonanceAndFatness)
{
	struct Case
	{
		jx_lib::FilterShape shape;
		float reso;
		float aux;
		double level;
	};
	const Case cases[] = {
		{ jx_lib::FilterShape_LOW_PASS,  1,    1,    1 },
		{ jx_lib::FilterShape_LOW_PASS,  1,    0,    p100(-0.25) },
		{ jx_lib::FilterShape_HIGH_PASS, 0.5f, 0.5f, p100(0.25 * -0.5 * 0.5) },
		{ jx_lib::FilterShape_PEAK,      0.8f, 0.25f, p100(-0.75 * 0.8) },
		{ jx_lib::FilterShape_BAND_PASS, 0.6f, 0.5f, p100(1.0 * 0.36) },
		{ jx_lib::FilterShape_NOTCH,     1,    0,    1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "shape " << c.shape << " reso " << c.reso << " aux " << c.aux);
		FilterBreedBiquad f;
		design(f, c.shape, 1, 1000, c.reso, c.aux);
		EXPECT_NEAR(c.level, f.use_level().get_target(), 1e-5 * c.level);
	}
}

TEST(FilterBreedBiquad, LevelRampsOver5msAndUnityLeavesBlocksUntouched)
{
	FilterBreedBiquad f;
	f.set_sample_freq(48000);
	design(f, jx_lib::FilterShape_LOW_PASS, 1, 1000, 0.5f, 1);
	f.clear_buffers();
	// Level at unity: the output is the bare section's, bit for bit.
	dsp::Biquad ref;
	float b[3];
	float a[3];
	f.use_stage(0).get_z_eq(b, a);
	ref.set_z_eq(b, a);
	const auto in = dsp_test::make_noise(256);
	std::vector<float> out(in.size());
	std::vector<float> out_ref(in.size());
	f.process_block(out.data(), in.data(), long(in.size()));
	ref.process_block(out_ref.data(), in.data(), long(in.size()));
	EXPECT_EQ(out_ref, out);

	design(f, jx_lib::FilterShape_LOW_PASS, 1, 1000, 1, 0);
	const float target = f.use_level().get_target();
	long nbr_spl = 0;
	while (f.use_level().get_val() != target && nbr_spl < 48000)
	{
		f.process_block(out.data(), in.data(), 16);
		nbr_spl += 16;
	}
	// 5 ms at 48 kHz, to within a block.
	EXPECT_GE(nbr_spl, 240);
	EXPECT_LE(nbr_spl, 256);
}

TEST(FilterBreedBiquad, LoudInputAtFullPeakResonanceStaysFinite)
{
	FilterBreedBiquad f;
	design(f, jx_lib::FilterShape_PEAK, 2, 1000, 1);
	std::vector<float> buf(4096);
	for (size_t i = 0; i < buf.size(); ++i)
	{
		buf[i] = 50 * float(std::sin(2 * jx_test::PI * 1000 * double(i) / jx_test::FS));
	}
	f.process_block(buf.data(), buf.data(), long(buf.size()));
	for (float x : buf)
	{
		ASSERT_TRUE(std::isfinite(x));
	}
}

TEST(FilterBreedBiquad, ClearBuffersAppliesPendingUpdateThenStopsLevelRamp)
{
	FilterBreedBiquad f;
	f.set_reso(1);
	f.set_aux(0);
	EXPECT_TRUE(f.is_update_needed());
	f.clear_buffers();
	EXPECT_FALSE(f.is_update_needed());
	EXPECT_FLOAT_EQ(std::sqrt(2.f) / 100, s_eq(f, 0).a[1]);
	EXPECT_FLOAT_EQ(float(p100(-0.25)), f.use_level().get_val());
}

// The programs were voiced at 44.1 kHz, where the bilinear design squeezes
// the top octave towards half the rate: a low-pass set near the top, as every
// band's filter stands by default, leaves the band flat under its narrow
// peak. At 192 kHz the same setting's resonance once spread over the top two
// octaves, 5 dB up at 15 kHz. At every rate the band sounds as at 44.1 kHz
// up to 18 kHz, and a cut-off well under the top keeps its place.
TEST(FilterBreedBiquad, a_low_pass_answers_as_at_44_1_kHz_at_every_rate)
{
	struct Case
	{
		float freq;
		float reso;
		double top_hz;
		double tol_db;
	};
	const Case cases[] = {
		{ 20480, 0.25f, 18000, 1.25 },
		{ 20480, 0.f, 18000, 0.5 },
		{ 20480, 0.5f, 18000, 1.5 },
		{ 18000, 0.25f, 12000, 1.0 },
		{ 1000, 0.25f, 1000, 0.2 },
		{ 300, 0.5f, 600, 0.2 },
	};
	for (const Case& c : cases)
	{
		FilterBreedBiquad ref;
		ref.set_sample_freq(44100);
		design(ref, jx_lib::FilterShape_LOW_PASS, 1, c.freq, c.reso);
		for (float fs : { 48000.f, 88200.f, 96000.f, 192000.f })
		{
			FilterBreedBiquad f;
			f.set_sample_freq(fs);
			design(f, jx_lib::FilterShape_LOW_PASS, 1, c.freq, c.reso);
			for (double hz = c.top_hz / 8; hz <= c.top_hz * 1.0001; hz += c.top_hz / 8)
			{
				SCOPED_TRACE(testing::Message() << "cut-off " << c.freq << " reso " << c.reso << " at " << fs << " Hz, " << hz << " Hz");
				auto run = [] (FilterBreedBiquad& b) { return [&b] (float* dst, const float* src, long n) { b.process_block(dst, src, n); }; };
				const double want = 20 * std::log10(jx_test::measure_gain(run(ref), hz, 44100));
				const double got = 20 * std::log10(jx_test::measure_gain(run(f), hz, fs));
				EXPECT_NEAR(want, got, c.tol_db);
			}
		}
	}
}
