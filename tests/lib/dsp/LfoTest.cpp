/*
 * Checks the waveforms that Lfo selects by type number: periodic shapes read at a phase, a random
 * hold, and two filtered noises. Most tests build an Lfo whose cycle is 16 samples, so a tick
 * count is directly a position in the cycle. The random and noise types are checked against the
 * generator sequence or by when their value changes. Other tests cover the defaults, an unknown
 * type and rejected settings.
 */
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using dsp::Lfo;

namespace
{

// One table unit per sample: 16 samples per cycle.
Lfo make_unit_step(int type)
{
	Lfo lfo;
	lfo.set_sample_freq(16);
	lfo.set_period(1);
	lfo.set_type(type);
	return lfo;
}

}  // namespace

TEST(Lfo, names_of_the_waveforms)
{
	const char* const expected[] = { "Sine", "Triangle", "Square", "Ramp Up", "Cos Up", "Ramp Down", "Cos Down", "Random", "Brown Noise", "Red Noise" };
	for (int i = 0; i < Lfo::WF_TYPE_NBR_ELT; ++i)
	{
		// Wrapped in std::string because comparing two char pointers would compare addresses
		// rather than text.
		EXPECT_EQ(std::string(expected[i]), Lfo::WF_TYPE_NAME_0[i]);
	}
}

TEST(Lfo, periodic_waveforms_at_key_phases)
{
	struct Case
	{
		int type;
		long ticks;  // = phase in table units
		float expected;
		float tol;
	};
	// The straight-line and square shapes have a tolerance of 0, since sixteenths of a cycle give
	// exact floats: ramp up at 12 is -1 + 2 * 12 / 16 = 0.5. The sine and cosine shapes are
	// allowed a small error.
	const Case cases[] = {
		{ Lfo::WF_TYPE_SINE, 0, 0.f, 1e-6f }, { Lfo::WF_TYPE_SINE, 4, 1.f, 1e-3f }, { Lfo::WF_TYPE_SINE, 12, -1.f, 1e-3f },
		{ Lfo::WF_TYPE_TRIANGLE, 0, 1.f, 0 }, { Lfo::WF_TYPE_TRIANGLE, 8, -1.f, 0 }, { Lfo::WF_TYPE_TRIANGLE, 4, 0.f, 0 },
		{ Lfo::WF_TYPE_SQUARE, 7, 1.f, 0 }, { Lfo::WF_TYPE_SQUARE, 8, -1.f, 0 },
		{ Lfo::WF_TYPE_RAMP_UP, 0, -1.f, 0 }, { Lfo::WF_TYPE_RAMP_UP, 12, 0.5f, 0 },
		{ Lfo::WF_TYPE_RAMP_DOWN, 0, 1.f, 0 }, { Lfo::WF_TYPE_RAMP_DOWN, 12, -0.5f, 0 },
		{ Lfo::WF_TYPE_COS_UP, 0, -1.f, 1e-3f }, { Lfo::WF_TYPE_COS_UP, 8, 0.f, 1e-3f },
		{ Lfo::WF_TYPE_COS_DOWN, 0, 1.f, 1e-3f }, { Lfo::WF_TYPE_COS_DOWN, 8, 0.f, 1e-3f },
		{ Lfo::WF_TYPE_SINE, 16 + 4, 1.f, 1e-3f },  // wraps at 16
	};
	for (auto const& c : cases)
	{
		// A new object per case, because tick adds to the phase and would carry over.
		Lfo lfo = make_unit_step(c.type);
		lfo.tick(c.ticks);
		EXPECT_NEAR(c.expected, lfo.get_val(), c.tol) << Lfo::WF_TYPE_NAME_0[c.type] << " at " << c.ticks;
	}
}

TEST(Lfo, default_step_is_one_cycle_per_half_second)
{
	Lfo lfo;
	lfo.set_type(Lfo::WF_TYPE_RAMP_UP);
	lfo.tick(11025);  // a quarter of a second: half a cycle
	EXPECT_NEAR(0.f, lfo.get_val(), 1e-6);
}

TEST(Lfo, random_draws_once_per_call_that_ends_a_cycle)
{
	Lfo lfo = make_unit_step(Lfo::WF_TYPE_RANDOM);
	lfo.tick(15);
	EXPECT_EQ(0.f, lfo.get_val());
	lfo.tick(1 + 32);  // spans three cycle ends: one draw
	// States 1103527590 and then 377401575 from seed 1, centred and scaled by 2^-30.
	EXPECT_FLOAT_EQ(float((1103527590.0 - 1073741824.0) / 1073741824.0), lfo.get_val());
	// The phase was 15 + 33 = 48, exactly three cycles, so 16 more samples end one further cycle.
	// Finding the second state here proves that the long call used up a single draw.
	lfo.tick(16);
	EXPECT_FLOAT_EQ(float((377401575.0 - 1073741824.0) / 1073741824.0), lfo.get_val());
}

TEST(Lfo, noises_draw_every_256_samples_without_moving_the_phase)
{
	Lfo lfo;
	lfo.set_period(100);
	lfo.set_type(Lfo::WF_TYPE_BROWN_NOISE);
	lfo.tick(255);
	EXPECT_EQ(0.f, lfo.get_val());
	lfo.tick(1);
	const float one = lfo.get_val();
	EXPECT_NE(0.f, one);
	// Clearing drops the running sample count and the filter state, so the 512 samples that follow
	// are two full noise steps from silence.
	lfo.clear_buffers();
	lfo.tick(512);
	const float two = lfo.get_val();
	EXPECT_NE(0.f, two);

	// The phase did not move: the square still reads its first half.
	lfo.set_type(Lfo::WF_TYPE_SQUARE);
	EXPECT_EQ(1.f, lfo.get_val());

	// Red noise is the second stage of the same steps.
	Lfo red;
	red.set_period(100);
	red.set_type(Lfo::WF_TYPE_RED_NOISE);
	red.tick(256);
	EXPECT_NE(0.f, red.get_val());
	// Both values come from a first step after a fresh start with the same period, so the extra
	// smoothing stage must leave the red one smaller.
	EXPECT_LT(std::fabs(red.get_val()), std::fabs(one));
}

TEST(Lfo, type_out_of_range_advances_the_phase_and_reads_zero)
{
	Lfo lfo = make_unit_step(42);
	// A quarter of the 16-sample cycle passes while the type is unknown. Switching to the sine
	// afterwards reads its peak, which shows that the phase kept running.
	lfo.tick(4);
	EXPECT_EQ(0.f, lfo.get_val());
	lfo.set_type(Lfo::WF_TYPE_SINE);
	EXPECT_NEAR(1.f, lfo.get_val(), 1e-3);
}

TEST(Lfo, non_positive_period_or_rate_is_ignored)
{
	Lfo lfo = make_unit_step(Lfo::WF_TYPE_RAMP_UP);
	lfo.set_period(0);
	lfo.set_period(-1);
	lfo.set_sample_freq(0);
	// Position 12 of 16 gives 0.5 on the rising ramp only if the earlier rate of 16 Hz and period
	// of 1 s are still in force.
	lfo.tick(12);
	EXPECT_EQ(0.5f, lfo.get_val());
}
