#include "dsp/LfoModule.h"
#include "dsp/LfoOscSin.h"
#include "dsp/fast_exp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using dsp::LfoModule;
using dsp::LfoOscSin;

TEST(LfoModule, starts_as_a_sine_at_phase_0)
{
	LfoModule lfo;
	EXPECT_EQ(0.f, lfo.get_val());
	EXPECT_FALSE(lfo.is_using_variation(0));
	lfo.tick(11025);
	EXPECT_EQ(1.f, lfo.get_val());
}

TEST(LfoModule, snh_threshold_and_immediate_hold)
{
	LfoModule lfo;
	lfo.tick(1000);
	const float v = lfo.get_val();
	lfo.set_snh(1e-6f);
	lfo.tick(1000);
	EXPECT_NE(v, lfo.get_val());  // still off: follows the sine

	LfoModule held;
	held.tick(1000);
	const float h = held.get_val();
	held.set_snh(2e-6f);
	EXPECT_EQ(h, held.get_val());
}

TEST(LfoModule, snh_quarter_period_holds_every_11025_samples)
{
	LfoModule lfo;
	lfo.set_snh(0.25f);
	lfo.set_phase(0);
	lfo.tick(11024);
	EXPECT_EQ(0.f, lfo.get_val());
	lfo.tick(1);
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.tick(11024);
	EXPECT_EQ(1.f, lfo.get_val());

	// A block crossing four boundaries samples only the last one inside it.
	LfoModule blk;
	blk.set_snh(0.25f);
	blk.set_phase(0.1);
	blk.tick(44100);
	// Boundaries at 0.25, 0.5, 0.75 and 1.0 past phase 0.1: the last after 42998 samples.
	const double last = std::fmod(0.1 + 42998.0 / 44100, 1.0);
	EXPECT_NEAR(LfoOscSin::sin_poly(last), blk.get_val(), 1e-5);
}

TEST(LfoModule, smoothing_covers_98_percent_after_its_time)
{
	LfoModule lfo;
	lfo.set_type(LfoModule::TYPE_SQUARE);
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.set_smooth(0.1f);
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.set_phase(0.5);  // the square is now -1; the smoothed value has not moved
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.tick(4410);
	// About 2^-5.75 of the step is left (through the fast exponential).
	const double coef = dsp::fast_exp2(-5.75f / (4410.f + 0.1f));
	EXPECT_NEAR(1 - 2 * (1 - std::pow(coef, 4410)), lfo.get_val(), 1e-5);
	EXPECT_NEAR(1 - 2 * (1 - std::exp2(-5.75)), lfo.get_val(), 0.01);
	// Split in pieces, the same.
	LfoModule pieces;
	pieces.set_type(LfoModule::TYPE_SQUARE);
	pieces.set_smooth(0.1f);
	pieces.set_phase(0.5);
	for (int i = 0; i < 10; ++i)
	{
		pieces.tick(441);
	}
	EXPECT_NEAR(lfo.get_val(), pieces.get_val(), 1e-4);

	lfo.set_smooth(0);
	EXPECT_EQ(-1.f, lfo.get_val());
}

TEST(LfoModule, smoothing_follows_the_held_value)
{
	LfoModule lfo;
	lfo.set_snh(0.25f);
	lfo.set_smooth(0.01f);
	lfo.tick(11025);  // holds 1 at the boundary, smoothing still aims at the old 0
	EXPECT_NEAR(0.f, lfo.get_val(), 1e-6);
	lfo.tick(2000);
	EXPECT_NEAR(1.f, lfo.get_val(), 0.02);
}

TEST(LfoModule, set_type_keeps_the_phase_and_resamples_the_hold)
{
	LfoModule lfo;
	lfo.set_snh(0.5f);
	lfo.tick(10000);
	const float held = lfo.get_val();
	lfo.set_type(LfoModule::TYPE_SIN);  // unchanged type: nothing happens
	EXPECT_EQ(held, lfo.get_val());
	lfo.set_type(LfoModule::TYPE_TRIANGLE);
	const double p = 10000.0 / 44100;
	EXPECT_FLOAT_EQ(std::fabs(float(4 * p - 2)) - 1, lfo.get_val());

	// Types out of range are ignored.
	lfo.set_type(10);
	lfo.set_type(-1);
	EXPECT_FLOAT_EQ(std::fabs(float(4 * p - 2)) - 1, lfo.get_val());

	// A noise shape continues at the same phase and re-samples the hold.
	lfo.set_type(LfoModule::TYPE_NOISE_BROWN);
	EXPECT_EQ(0.f, lfo.get_val());
}

TEST(LfoModule, clear_buffers_resets_the_phase_but_keeps_the_held_value)
{
	LfoModule lfo;
	lfo.set_snh(1);
	lfo.set_phase(0.25);
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.tick(100);
	lfo.clear_buffers();
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.set_snh(0);
	EXPECT_EQ(0.f, lfo.get_val());
}

TEST(LfoModule, variations_reach_the_n_phase_shape_only)
{
	LfoModule lfo;
	lfo.set_type(LfoModule::TYPE_N_PHASE);
	EXPECT_TRUE(lfo.is_using_variation(1));
	lfo.set_variation(1, 1);  // 8 phases
	lfo.set_variation(2, 1);  // ignored
	lfo.set_variation(-1, 1);
	lfo.tick(44100);
	EXPECT_NEAR(LfoOscSin::sin_poly(2.0 / 8), lfo.get_val(), 1e-5);

	// The variation carries over a change of shape and back.
	lfo.set_type(LfoModule::TYPE_SIN);
	lfo.set_type(LfoModule::TYPE_N_PHASE);
	lfo.set_phase(0);
	lfo.tick(44100);
	EXPECT_NEAR(LfoOscSin::sin_poly(2.0 / 8), lfo.get_val(), 1e-5);
}

TEST(LfoModule, bad_settings_are_ignored)
{
	LfoModule lfo;
	lfo.set_period(0);
	lfo.set_period(-2);
	lfo.set_sample_freq(0);
	lfo.set_sample_freq(NAN);
	lfo.tick(11025);
	EXPECT_EQ(1.f, lfo.get_val());
	lfo.set_phase(1.25);  // taken modulo 1
	EXPECT_EQ(1.f, lfo.get_val());
}

TEST(LfoModule, copies_own_their_shape)
{
	LfoModule a;
	a.set_type(LfoModule::TYPE_NOISE_WHITE);
	a.tick(7);
	LfoModule b = a;
	LfoModule c;
	c = a;
	for (int i = 0; i < 10; ++i)
	{
		a.tick(64);
		b.tick(64);
		c.tick(64);
		EXPECT_EQ(a.get_val(), b.get_val());
		EXPECT_EQ(a.get_val(), c.get_val());
	}
}

// A random shape's sequence is the module's seed's, not its storage's: a
// module on the heap and one on the stack play the same with the same seed
// and apart with another.
TEST(LfoModule, a_random_shape_plays_by_its_seed_wherever_the_module_lives)
{
	for (int type : { int(LfoModule::TYPE_NOISE_WHITE), int(LfoModule::TYPE_NOISE_BROWN), int(LfoModule::TYPE_CHAOSIN) })
	{
		auto heap_ptr = std::make_unique<LfoModule>();
		LfoModule stack;
		LfoModule other;
		other.set_seed(2);
		for (LfoModule* lfo_ptr : { heap_ptr.get(), &stack, &other })
		{
			lfo_ptr->set_period(0.01f);
			lfo_ptr->set_type(type);
		}
		bool apart_flag = false;
		for (int i = 0; i < 40; ++i)
		{
			heap_ptr->tick(256);
			stack.tick(256);
			other.tick(256);
			EXPECT_EQ(heap_ptr->get_val(), stack.get_val()) << type << " " << i;
			apart_flag |= (other.get_val() != stack.get_val());
		}
		EXPECT_TRUE(apart_flag) << type;
	}
}
