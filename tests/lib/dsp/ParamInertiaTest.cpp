/*
 * Steps a linear parameter ramp and an exponential fade by counted samples and checks values at,
 * just before and past the end of the run. The expected counts rest on the default rate of 44100
 * Hz and, for the linear ramp, a default time of 0.1 s, which makes 4410 samples. Each test builds
 * its own objects, so no state passes between them.
 */
#include "dsp/ParamInertia.h"
#include "dsp/RampExp.h"

#include <gtest/gtest.h>

using dsp::ParamInertia;
using dsp::RampExp;

TEST(ParamInertia, ramp_reaches_the_target_after_the_inertia_time)
{
	ParamInertia p;
	p.set_val(1);
	EXPECT_TRUE(p.is_ramping());
	EXPECT_EQ(0.f, p.get_val());
	p.tick(64);
	EXPECT_NEAR(64.0 / 4410, p.get_val(), 1e-6);
	p.tick(4410 - 64);
	EXPECT_EQ(1.f, p.get_val());
	EXPECT_FALSE(p.is_ramping());
}

TEST(ParamInertia, overshooting_tick_lands_on_the_target)
{
	ParamInertia p;
	p.set_val(-3);
	p.tick(100000);
	EXPECT_EQ(-3.f, p.get_val());
	EXPECT_FALSE(p.is_ramping());
}

TEST(ParamInertia, new_target_mid_ramp_restarts_a_full_ramp_from_there)
{
	ParamInertia p;
	p.set_val(1);
	p.tick(2205);
	EXPECT_NEAR(0.5f, p.get_val(), 1e-6);
	p.set_val(0);
	// The new ramp covers 0.5 in 4410 samples again, not in the 2205 that were left, so after 4409
	// one step of 0.5 / 4410 remains.
	p.tick(4409);
	EXPECT_TRUE(p.is_ramping());
	EXPECT_NEAR(0.5f / 4410, p.get_val(), 1e-6);
	p.tick(1);
	EXPECT_EQ(0.f, p.get_val());
	EXPECT_FALSE(p.is_ramping());
}

TEST(ParamInertia, zero_time_jumps)
{
	ParamInertia p;
	p.set_inertia_time(0);
	p.set_val(0.7f);
	EXPECT_EQ(0.7f, p.get_val());
	EXPECT_EQ(0.7f, p.get_target());
	EXPECT_FALSE(p.is_ramping());
	p.tick(10);
	EXPECT_EQ(0.7f, p.get_val());
}

TEST(ParamInertia, halving_the_rate_keeps_the_duration_in_seconds)
{
	ParamInertia p;
	p.set_val(1);
	p.tick(2205);
	p.set_sample_freq(22050);
	// Half of the 0.1 s is left, which is 1102.5 samples at 22050 Hz: still ramping after 1102,
	// done after 1103.
	p.tick(1102);
	EXPECT_TRUE(p.is_ramping());
	p.tick(1);
	EXPECT_EQ(1.f, p.get_val());

	// A rate that is not positive is ignored.
	p.set_val(0);
	p.set_sample_freq(0);
	p.set_sample_freq(-1);
	// A full ramp at 22050 Hz takes 2205 samples, so reaching 0 here shows that the rate stayed as
	// it was.
	p.tick(2205);
	EXPECT_EQ(0.f, p.get_val());
}

TEST(ParamInertia, finish_ramp_ends_at_the_target)
{
	ParamInertia p;
	p.set_val(2);
	p.tick(5);
	p.finish_ramp();
	EXPECT_EQ(2.f, p.get_val());
	EXPECT_FALSE(p.is_ramping());
}

TEST(RampExp, default_time_means_no_fade)
{
	RampExp r;
	r.restart();
	EXPECT_EQ(1.0, r.get_val());
	r.tick(100);
	EXPECT_EQ(1.0, r.get_val());
}

TEST(RampExp, one_second_fade_from_the_start_level)
{
	RampExp r;
	r.set_ramp_time(1);
	r.restart();
	EXPECT_DOUBLE_EQ(double(0.001f), r.get_val());
	r.tick(22050);
	// The fade is exponential, so half the time gives the square root of the start level:
	// sqrt(0.001) = 0.0316.
	EXPECT_NEAR(0.0316, r.get_val(), 1e-4);
	r.tick(22049);
	EXPECT_LT(r.get_val(), 1.0);
	r.tick(1);
	// The sample that completes the second may still carry rounding; the exact 1.0 is only asked
	// for after a further tick.
	EXPECT_NEAR(1.0, r.get_val(), 1e-5);
	r.tick(100);
	EXPECT_EQ(1.0, r.get_val());

	// Splitting a block into pieces gives the same value.
	RampExp a;
	RampExp b;
	a.set_ramp_time(0.5f);
	b.set_ramp_time(0.5f);
	a.clear_buffers();
	b.clear_buffers();
	a.tick(1000);
	for (int i = 0; i < 10; ++i)
	{
		b.tick(100);
	}
	EXPECT_NEAR(a.get_val(), b.get_val(), 1e-12);
}

TEST(RampExp, non_positive_start_level_is_ignored)
{
	RampExp r;
	r.set_ramp_time(1);
	r.set_start_level(0);
	r.set_start_level(-1);
	r.restart();
	EXPECT_DOUBLE_EQ(double(0.001f), r.get_val());
}
