/*
 * Checks a cascade of state-variable stages at three levels: the coefficients of one stage, the
 * way resonance is shared between stages, and the output level that compensates for resonance.
 * Further tests run audio to check input clamping, stability at full resonance and clearing.
 * Settings go through a helper that ends with the update, because stages and level are derived
 * there.
 */
#include "jx_lib/FilterBreedSvf.h"

#include "FilterTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using jx_lib::FilterBreedSvf;

namespace
{

void design(FilterBreedSvf& f, jx_lib::FilterShape shape, int nbr_stages, float freq, float reso, float aux = 1)
{
	f.set_shape(shape);
	f.set_nbr_stages(nbr_stages);
	f.set_freq(freq);
	f.set_reso(reso);
	f.set_aux(aux);
	f.update_filter();
}

}  // namespace

TEST(FilterBreedSvf, StageCoefficientsFollowTheSectionDesign)
{
	FilterBreedSvf f;
	design(f, jx_lib::FilterShape_LOW_PASS, 1, 3000, 0.6f);
	const auto& st = f.use_stage(0);
	// The rate is doubled because a stage takes two half-steps per sample; 3000 Hz gives about
	// 0.213.
	const double fr = 2 * std::sin(jx_test::PI * 3000 / (2 * 44100.0));
	const double s = std::pow(std::sin(0.6 * jx_test::PI / 2), 0.333);
	EXPECT_NEAR(fr, st.get_f(), 1e-6);
	// Here s is about 0.932, so the three candidates are 0.136, 2 and 7.4, and the first one wins.
	// The other two cap the damping at low resonance and high cutoff.
	EXPECT_NEAR(std::min({ 2 * (1 - s), 2.0, 1.5 / fr - 0.625 * fr + 0.5 }), st.get_damp(), 1e-5);
	// The formula gives about 0.974 here, so the floor of 1 applies.
	EXPECT_NEAR(std::max(1.0, 0.5 * s + 0.5078125), st.get_pre_gain(), 1e-6);
}

TEST(FilterBreedSvf, LaterStagesGetTameResonance)
{
	struct Case
	{
		jx_lib::FilterShape shape;
		float reso;
		float r0;
		// A negative value marks a shape that runs one stage, whatever count was asked for.
		float r1;
	};
	// Stages after the first have their resonance clamped to 0.1..0.5, or to 0..0.75 for the peak.
	// The notch scales it by 0.75 instead, so 0.8 becomes 0.6.
	const Case cases[] = {
		{ jx_lib::FilterShape_LOW_PASS,  0.9f,  0.9f,  0.5f },
		{ jx_lib::FilterShape_HIGH_PASS, 0.05f, 0.05f, 0.1f },
		{ jx_lib::FilterShape_PEAK,      0.9f,  0.9f,  0.75f },
		{ jx_lib::FilterShape_PEAK,      0.f,   0.f,   0.f },
		{ jx_lib::FilterShape_NOTCH,     0.8f,  0.6f,  -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "shape " << c.shape << " reso " << c.reso);
		FilterBreedSvf f;
		design(f, c.shape, 3, 1000, c.reso);
		EXPECT_FLOAT_EQ(c.r0, f.use_stage(0).get_reso());
		if (c.r1 >= 0)
		{
			EXPECT_FLOAT_EQ(c.r1, f.use_stage(1).get_reso());
		}
		else
		{
			EXPECT_EQ(1, f.get_nbr_active_stages());
		}
	}
}

TEST(FilterBreedSvf, ShapeChangeRedistributesTheResonance)
{
	FilterBreedSvf f;
	design(f, jx_lib::FilterShape_NOTCH, 1, 1000, 0.8f);
	// The resonance value is the same as before, so the shape change alone must bring the stage
	// back from 0.6 to 0.8.
	design(f, jx_lib::FilterShape_LOW_PASS, 1, 1000, 0.8f);
	EXPECT_FLOAT_EQ(0.8f, f.use_stage(0).get_reso());
}

TEST(FilterBreedSvf, LevelFollowsResonanceAndFatness)
{
	struct Case
	{
		jx_lib::FilterShape shape;
		int nbr_stages;
		float reso;
		float aux;
		double level;
	};
	// Low-pass and peak use d / ((1 - aux) * reso^2 + d) with d = 0.4 / stages: two stages at full
	// resonance and aux 0 give 0.2 / 1.2. The band-pass uses an exponential scaled by the stage
	// count, and the notch stays at 1.
	const Case cases[] = {
		{ jx_lib::FilterShape_LOW_PASS,  1, 1,    1,   1 },
		{ jx_lib::FilterShape_LOW_PASS,  2, 1,    0,   0.2 / 1.2 },
		{ jx_lib::FilterShape_PEAK,      1, 0.5f, 0.5f, 0.4 / (0.125 + 0.4) },
		{ jx_lib::FilterShape_BAND_PASS, 2, 0.5f, 0.5f, 2 * std::exp(-2 * 0.5 * 0.5 * 1.5) },
		{ jx_lib::FilterShape_BAND_PASS, 1, 0,    0,   1 },
		{ jx_lib::FilterShape_NOTCH,     1, 1,    0,   1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "shape " << c.shape << " reso " << c.reso << " aux " << c.aux);
		FilterBreedSvf f;
		design(f, c.shape, c.nbr_stages, 1000, c.reso, c.aux);
		EXPECT_NEAR(c.level, f.use_level().get_target(), 1e-6);
	}
}

TEST(FilterBreedSvf, InputIsClampedToFullScale)
{
	FilterBreedSvf a;
	FilterBreedSvf b;
	for (FilterBreedSvf* f : { &a, &b })
	{
		design(*f, jx_lib::FilterShape_HIGH_PASS, 2, 500, 0.3f);
		f->clear_buffers();
	}
	std::vector<float> in_a = { 2.f, -3.f, 0.5f, 1.5f, -1.f, 0.f };
	// The first input after clamping to -1..1, so the two outputs must match exactly.
	std::vector<float> in_b = { 1.f, -1.f, 0.5f, 1.f, -1.f, 0.f };
	std::vector<float> out_a(in_a.size());
	std::vector<float> out_b(in_b.size());
	a.process_block(out_a.data(), in_a.data(), long(in_a.size()));
	b.process_block(out_b.data(), in_b.data(), long(in_b.size()));
	EXPECT_EQ(out_b, out_a);
}

TEST(FilterBreedSvf, FullResonanceStaysBounded)
{
	FilterBreedSvf f;
	design(f, jx_lib::FilterShape_BAND_PASS, 1, 2000, 1);
	std::vector<float> buf(44100);
	for (size_t i = 0; i < buf.size(); ++i)
	{
		// A full-scale sine right at the cutoff is the hardest case: at resonance 1 the damping is
		// 0, which leaves the saturation in the stage to limit the growth.
		buf[i] = float(std::sin(2 * jx_test::PI * 2000 * double(i) / jx_test::FS));
	}
	f.process_block(buf.data(), buf.data(), long(buf.size()));
	float peak = 0;
	for (float x : buf)
	{
		ASSERT_TRUE(std::isfinite(x));
		peak = std::max(peak, std::fabs(x));
	}
	EXPECT_LT(peak, 200.f);
}

TEST(FilterBreedSvf, ClearBuffersAppliesPendingUpdateThenSilences)
{
	FilterBreedSvf f;
	std::vector<float> buf(64, 0.f);
	buf[0] = 1;
	f.process_block(buf.data(), buf.data(), 64);
	f.set_aux(0);
	f.set_reso(1);
	f.clear_buffers();
	EXPECT_FALSE(f.is_update_needed());
	// Clearing also moves the level straight to its new target, 0.4 / (1 + 0.4), instead of
	// leaving it to glide there.
	EXPECT_FLOAT_EQ(0.4f / 1.4f, f.use_level().get_val());
	std::fill(buf.begin(), buf.end(), 0.f);
	f.process_block(buf.data(), buf.data(), 64);
	EXPECT_EQ(std::vector<float>(64, 0.f), buf);
}
