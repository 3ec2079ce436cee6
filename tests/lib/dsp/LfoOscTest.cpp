/*
 * Checks a set of low-frequency oscillator shapes, plus the power-of-two approximation fast_exp2,
 * against values worked out by hand. The periodic shapes are placed at a phase and read, or
 * advanced with tick and then read. The noise shapes hold generator state, so tests that need a
 * known sequence call clear_buffers first. Exact comparisons are used where two runs must take
 * identical steps, and tolerances where the expected value is computed another way.
 */
#include "dsp/LfoOscChaosin.h"
#include "dsp/LfoOscHalfCos.h"
#include "dsp/LfoOscNPhase.h"
#include "dsp/LfoOscNoiseBrown.h"
#include "dsp/LfoOscNoiseRed.h"
#include "dsp/LfoOscNoiseWhite.h"
#include "dsp/LfoOscSaw.h"
#include "dsp/LfoOscSin.h"
#include "dsp/LfoOscSquare.h"
#include "dsp/LfoOscTriangle.h"
#include "dsp/fast_exp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace dsp;

namespace
{

// Places the oscillator and reads it without a tick in between, so the result depends on the phase
// alone and one object can serve many cases in any order.
float val_at(LfoOscInterface& osc, double phase)
{
	osc.set_phase(phase);
	return osc.get_val();
}

}  // namespace

TEST(fast_exp2, exact_at_integers_close_in_between)
{
	EXPECT_EQ(256.f, fast_exp2(8));
	EXPECT_EQ(0.25f, fast_exp2(-2));
	EXPECT_EQ(1.f, fast_exp2(0));
	// Between integers the result is an approximation: 17/12 here, while the square root of 2 is
	// about 1.41421.
	EXPECT_FLOAT_EQ(1.4166667f, fast_exp2(0.5f));
	// The exponent splits into -6 and a fraction of 0.25. The approximation gives 1.1875 for the
	// fraction, and 1.1875 / 64 is exactly 0.0185546875.
	EXPECT_EQ(0.0185546875f, fast_exp2(-5.75f));
}

TEST(LfoOscShapes, deterministic_values_at_key_phases)
{
	LfoOscSin sin;
	LfoOscTriangle tri;
	LfoOscSquare sq;
	LfoOscSaw saw;
	LfoOscHalfCos hc;
	struct Case
	{
		LfoOscInterface* osc;
		double phase;
		float expected;
	};
	const Case cases[] = {
		{ &sin, 0, 0.f }, { &sin, 0.25, 1.f }, { &sin, 0.5, 0.f }, { &sin, 0.75, -1.f },
		{ &tri, 0, 1.f }, { &tri, 0.5, -1.f }, { &tri, 0.25, 0.f },
		{ &sq, 0, 1.f }, { &sq, 0.4999, 1.f }, { &sq, 0.5, -1.f },
		{ &saw, 0, -1.f }, { &saw, 0.5, 0.f }, { &saw, 0.75, 0.5f },
		{ &hc, 0, -1.f }, { &hc, 0.5, 0.f },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.expected, val_at(*c.osc, c.phase)) << c.phase;
	}
	// The half cosine climbs from -1 to 1 over the cycle and drops back at the wrap, so its top
	// can only be approached from just below phase 1.
	EXPECT_NEAR(1.f, val_at(hc, 0.999999), 1e-5);
	for (double p = 0; p < 1; p += 0.01)
	{
		EXPECT_NEAR(std::sin(2 * M_PI * p), val_at(sin, p), 0.012) << p;  // a cubic, not a sine
	}
	EXPECT_FALSE(sin.is_using_variation(0));
}

TEST(LfoOscShapes, phase_advances_and_wraps)
{
	LfoOscSaw saw;
	saw.set_sample_freq(100);
	saw.set_period(2);
	// A period of 2 s at 100 Hz is 200 samples, so 50 samples move the phase by 0.25. The next 170
	// bring it to 220 / 200 = 1.1, which wraps to 0.1.
	saw.tick(50);
	EXPECT_DOUBLE_EQ(0.25, saw.get_phase());
	saw.tick(170);
	EXPECT_NEAR(0.1, saw.get_phase(), 1e-12);
	// Zero or negative periods and rates are ignored.
	saw.set_period(0);
	saw.set_period(-1);
	saw.set_sample_freq(0);
	saw.tick(50);
	// The step is still 1/200 per sample: 0.1 + 50 / 200 = 0.35.
	EXPECT_NEAR(0.35, saw.get_phase(), 1e-12);
}

TEST(LfoOscNoiseWhite, sequence_after_clear_one_value_per_tick)
{
	LfoOscNoiseWhite w;
	w.clear_buffers();
	EXPECT_EQ(0.f, w.get_val());
	const float expected[] = { 0.027740121f, -0.6485174f, -0.38269699f };
	// The lengths differ on purpose, zero included: the generator moves once per call, not per
	// sample, so the sequence must not depend on them.
	const long lens[] = { 64, 0, 1 };
	for (int i = 0; i < 3; ++i)
	{
		w.tick(lens[i]);
		EXPECT_FLOAT_EQ(expected[i], w.get_val()) << i;
	}
}

TEST(LfoOscNoiseWhite, shapes_in_different_storage_differ)
{
	LfoOscNoiseWhite a;
	LfoOscNoiseWhite b;
	// No clear_buffers here, since it would put both objects on the same fixed sequence and make
	// the values equal.
	a.tick(1);
	b.tick(1);
	EXPECT_NE(a.get_val(), b.get_val());
}

TEST(LfoOscNoiseBrown, one_random_step_per_256_samples)
{
	LfoOscNoiseBrown br;
	br.clear_buffers();
	br.tick(255);
	EXPECT_EQ(0.f, br.get_val());
	br.tick(1);
	// First step from state 1: (1103527590 - 0x3FFFFFFF) * 9.280777 * 2^-30 * 0.03581277.
	const double first = (1103527590.0 - 1073741823.0) * 9.280777 / 1073741824.0 * 0.03581277;
	// Traced, the step is 29785767 / 2^30 = 0.02774, times 9.280777 = 0.25745, times the filter
	// coefficient = 0.00922. The tolerance is relative because the value is this small.
	EXPECT_NEAR(first, br.get_val(), 1e-6 * first);

	br.clear_buffers();
	br.tick(1000);  // three steps, 232 left
	const float v3 = br.get_val();
	// The 232 samples left over plus 23 make 255, one short of a step, so the value must hold. The
	// single sample after that completes the 256.
	br.tick(23);
	EXPECT_EQ(v3, br.get_val());
	br.tick(1);
	EXPECT_NE(v3, br.get_val());

	LfoOscNoiseBrown one;
	one.clear_buffers();
	for (int i = 0; i < 3; ++i)
	{
		one.tick(256);
	}
	// Three blocks of 256 must match one block of 1000 exactly, because the value depends on the
	// number of steps taken and not on how the samples were grouped.
	EXPECT_EQ(v3, one.get_val());
}

TEST(LfoOscNoiseBrown, short_periods_use_the_cutoff_limit)
{
	// Limit: 1 / (0.4375 * 44100 / 256) s = 13.27 ms.
	for (auto make : { +[]() -> std::unique_ptr<LfoOscInterface> { return std::make_unique<LfoOscNoiseBrown>(); },
	                   +[]() -> std::unique_ptr<LfoOscInterface> { return std::make_unique<LfoOscNoiseRed>(); } })
	{
		auto a = make();
		auto b = make();
		a->set_period(0.01f);
		b->set_period(0.001f);
		// Clearing puts both objects on the same random sequence. Periods of 10 ms and 1 ms are
		// both under the 13.27 ms limit, so the filters must also be identical and the outputs
		// equal bit for bit.
		a->clear_buffers();
		b->clear_buffers();
		for (int i = 0; i < 20; ++i)
		{
			a->tick(256);
			b->tick(256);
			EXPECT_EQ(a->get_val(), b->get_val());
		}
	}
}

TEST(LfoOscNoiseRed, second_stage_follows_the_first)
{
	LfoOscNoiseRed red;
	LfoOscNoiseBrown br;
	br.clear_buffers();
	// The red noise starts from seed 1 without a clear.
	red.tick(256);
	br.tick(256);
	const float coef = 0.03581277f;
	// From silence, the first step of the second stage is the brown value scaled once more by the
	// same coefficient: about 0.00922 * 0.0358 = 0.00033.
	EXPECT_NEAR(br.get_val() * coef, red.get_val(), 1e-9);
	red.tick(256);
	br.tick(256);
	EXPECT_LT(std::fabs(red.get_val()), std::fabs(br.get_val()));
}

TEST(LfoOscNPhase, number_of_phases_from_variation_1)
{
	struct Case
	{
		float var;
		int nbr_phases;
	};
	// The counts follow 2 + 6 * var rounded to the nearest integer with halves going up: 0.25
	// gives 3.5 and so 4, 0.75 gives 6.5 and so 7.
	for (auto const& c : { Case { 0, 2 }, Case { 0.25f, 4 }, Case { 0.5f, 5 }, Case { 0.75f, 7 }, Case { 1, 8 } })
	{
		LfoOscNPhase np;
		np.set_sample_freq(100);
		np.set_period(1);
		np.set_variation(1, c.var);
		// One period: the index moves by one phase and the sine by 1/N of a cycle.
		np.tick(100);
		// The index adds 1/N of a cycle and the slow phase another 1/N, hence 2/N. With N = 2 that
		// is a whole cycle, which fmod folds back to 0.
		const double q = std::fmod(2.0 / c.nbr_phases, 1.0);
		EXPECT_NEAR(LfoOscSin::sin_poly(q), np.get_val(), 1e-5) << c.var;
		EXPECT_NEAR(1.0 / c.nbr_phases, np.get_phase(), 1e-9) << c.var;
	}
}

TEST(LfoOscNPhase, uses_only_variations_0_and_1)
{
	LfoOscNPhase np;
	EXPECT_TRUE(np.is_using_variation(0));
	EXPECT_TRUE(np.is_using_variation(1));
	EXPECT_FALSE(np.is_using_variation(2));
	EXPECT_FALSE(np.is_using_variation(-1));
	LfoOscNPhase ref;
	np.set_variation(2, 1);
	np.set_variation(-1, 1);
	np.tick(30000);
	ref.tick(30000);
	// Writes to variations 2 and -1 must leave no trace, so the output has to equal that of an
	// untouched object exactly.
	EXPECT_EQ(ref.get_val(), np.get_val());
}

TEST(LfoOscNPhase, fast_index_jumps_by_one_phase_per_period_over_speed)
{
	LfoOscNPhase np;
	// One sample is 1/256 of the period, and with 2 phases the sine moves by half of that, 1/512.
	np.set_sample_freq(256);
	np.set_period(1);
	np.set_variation(0, 1);  // speed 256: a jump every sample
	np.set_variation(1, 0);  // 2 phases
	np.tick(1);
	// Index 1 of 2: half a cycle ahead of the slow phase 1/512.
	EXPECT_NEAR(LfoOscSin::sin_poly(0.5 + 1.0 / 512), np.get_val(), 1e-6);
}

TEST(LfoOscNPhase, set_phase_keeps_the_output_a_sine_value)
{
	// With a fast index, the index position of a phase lies beyond the number of phases.
	LfoOscNPhase np;
	np.set_variation(0, 1);
	for (double p : { 0.1, 0.5, 0.9 })
	{
		np.set_phase(p);
		EXPECT_LE(std::fabs(np.get_val()), 1.f) << p;
	}
}

TEST(LfoOscChaosin, waits_two_thirds_of_a_period_before_the_first_event)
{
	LfoOscChaosin ch;
	ch.set_sample_freq(44100);
	ch.set_period(1);
	// Two thirds of 44100 samples is 29400, so this stops one sample before the event and the
	// output must still be the plain sine of the phase.
	ch.tick(29399);
	EXPECT_EQ(LfoOscSin::sin_poly(ch.get_phase()), ch.get_val());
	EXPECT_FALSE(ch.is_using_variation(0));
}

TEST(LfoOscChaosin, event_counts_the_samples_of_its_starting_block)
{
	// The same generator state in both: one block across the event start, or the
	// same samples cut at the start.
	LfoOscChaosin a;
	a.set_period(1);
	// The copy is taken before any tick so that both objects hold the same random state; two
	// separately built objects need not agree.
	LfoOscChaosin b = a;
	a.tick(29400 + 700);
	b.tick(29400);
	b.tick(700);
	EXPECT_NEAR(a.get_val(), b.get_val(), 1e-5);
	EXPECT_DOUBLE_EQ(a.get_phase(), b.get_phase());

	// Over many events the output stays a sine value.
	for (int i = 0; i < 2000; ++i)
	{
		a.tick(500);
		ASSERT_LE(std::fabs(a.get_val()), 1.f);
	}
}
