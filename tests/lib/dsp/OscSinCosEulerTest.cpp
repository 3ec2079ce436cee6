#include "dsp/OscSinCosEuler.h"

#include <gtest/gtest.h>

#include <cmath>

using dsp::OscSinCosEuler;

TEST(OscSinCosEuler, stands_still_until_a_frequency_is_set)
{
	OscSinCosEuler osc;
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_EQ(1.f, osc.get_cos());
		EXPECT_EQ(0.f, osc.get_sin());
		osc.step();
	}
}

TEST(OscSinCosEuler, quarter_of_the_rate_visits_the_four_axes)
{
	OscSinCosEuler osc;
	osc.set_freq(11025);
	const float expected[][2] = { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 }, { 1, 0 } };
	for (auto const& e : expected)
	{
		EXPECT_NEAR(e[0], osc.get_cos(), 1e-6);
		EXPECT_NEAR(e[1], osc.get_sin(), 1e-6);
		osc.step();
	}
}

TEST(OscSinCosEuler, frequency_change_continues_from_the_present_phasor)
{
	OscSinCosEuler osc;
	osc.set_sample_freq(48000);
	osc.set_freq(1000);
	for (int i = 0; i < 7; ++i)
	{
		osc.step();
	}
	const float c = osc.get_cos();
	const float s = osc.get_sin();
	osc.set_freq(3000);
	EXPECT_EQ(c, osc.get_cos());
	EXPECT_EQ(s, osc.get_sin());
	osc.step();
	const double angle = 7 * 2 * M_PI / 48 + 2 * M_PI / 16;
	EXPECT_NEAR(std::cos(angle), osc.get_cos(), 1e-5);
	EXPECT_NEAR(std::sin(angle), osc.get_sin(), 1e-5);
}

TEST(OscSinCosEuler, normalize_restores_unit_length_and_keeps_the_angle)
{
	OscSinCosEuler osc;
	osc.set_freq(440);
	for (int i = 0; i < 100000; ++i)
	{
		osc.step();
	}
	const double angle = std::atan2(osc.get_sin(), osc.get_cos());
	osc.normalize();
	EXPECT_NEAR(1.0, std::hypot(osc.get_cos(), osc.get_sin()), 1e-6);
	EXPECT_NEAR(angle, std::atan2(osc.get_sin(), osc.get_cos()), 1e-6);
	osc.clear_buffers();
	EXPECT_EQ(1.f, osc.get_cos());
	EXPECT_EQ(0.f, osc.get_sin());
}
