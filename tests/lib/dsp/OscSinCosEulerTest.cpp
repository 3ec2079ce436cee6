#include "dsp/KernelIsa.h"
#include "dsp/OscSinCosEuler.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A block's first four sines come from single steps: the same bits as
// step() gives, in every quadrant and for steps of either sign.
TEST(OscSinCosEuler, block_starts_with_the_bits_of_single_steps)
{
	for (float freq : { 1234.5f, 9000.0f, 20000.0f, -700.0f })
	{
		OscSinCosEuler blk;
		blk.set_freq(freq);
		for (int b = 0; b < 40; ++b)
		{
			OscSinCosEuler one = blk;
			float buf[5];
			blk.process_block_sin(buf, 5);
			for (int i = 0; i < 4; ++i)
			{
				ASSERT_EQ(one.get_sin(), buf[i]) << freq << " block " << b << " sample " << i;
				one.step();
			}
			blk.normalize();
		}
	}
}

// Four at a time rounds differently: within 1e-6 of the one-step phasor in
// any block, whatever its length, and in pitch over many blocks.
TEST(OscSinCosEuler, block_sines_stay_within_a_millionth_of_single_steps)
{
	for (long len : { 1L, 3L, 4L, 5L, 63L, 64L })
	{
		OscSinCosEuler blk;
		blk.set_freq(1234.5f);
		OscSinCosEuler run = blk;
		float buf[64];
		double err_max = 0;
		const int nbr_blocks = 2000;
		for (int b = 0; b < nbr_blocks; ++b)
		{
			OscSinCosEuler one = blk;
			blk.process_block_sin(buf, len);
			for (long i = 0; i < len; ++i)
			{
				err_max = std::max(err_max, std::fabs(double(buf[i]) - one.get_sin()));
				one.step();
				run.step();
			}
			err_max = std::max(err_max, std::fabs(double(blk.get_cos()) - one.get_cos()));
			err_max = std::max(err_max, std::fabs(double(blk.get_sin()) - one.get_sin()));
			blk.normalize();
			run.normalize();
		}
		EXPECT_LT(err_max, 1e-6) << len;
		const double total = double(len) * nbr_blocks * 2 * M_PI * 1234.5 / 44100;
		const double drift = std::remainder(
			std::atan2(blk.get_sin(), blk.get_cos()) - std::atan2(run.get_sin(), run.get_cos()), 2 * M_PI);
		EXPECT_LT(std::fabs(drift), 1e-6 * total) << len;
	}
}

// The AVX2 pass gives the bits of the SSE2 one, block after block, for
// lengths around its passes of eight and four, steps of either sign and the
// four-step rotation given.
TEST(OscSinCosEuler, block_sines_have_the_same_bits_on_either_instruction_set)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	for (float freq : { 1234.5f, 9000.0f, 20000.0f, -700.0f })
	{
		OscSinCosEuler osc;
		osc.set_freq(freq);
		float cos_4;
		float sin_4;
		dsp::OscSinCosEulerBase::compute_step_4(osc.get_step_cos(), osc.get_step_sin(), cos_4, sin_4);
		OscSinCosEuler wide = osc;
		for (long len : { 4L, 5L, 7L, 8L, 9L, 12L, 15L, 16L, 63L, 64L, 65L, 256L, 1L, 3L })
		{
			float exp[256];
			float out[256];
			dsp::KernelIsa::use_avx2(false);
			osc.process_block_sin(exp, len, cos_4, sin_4);
			dsp::KernelIsa::use_avx2(true);
			wide.process_block_sin(out, len, cos_4, sin_4);
			dsp::KernelIsa::use_avx2(false);
			for (long i = 0; i < len; ++i)
			{
				ASSERT_EQ(exp[i], out[i]) << freq << " Hz, length " << len << ", sample " << i;
			}
			ASSERT_EQ(osc.get_cos(), wide.get_cos()) << freq << " Hz, length " << len;
			ASSERT_EQ(osc.get_sin(), wide.get_sin()) << freq << " Hz, length " << len;
			osc.normalize();
			wide.normalize();
		}
	}
}

// Phasors side by side, a lane each, give each phasor's own bits block after
// block: the sines of process_block_sin with the sample after the block, then
// the phasor normalize() leaves, for any number of lanes taken (the others
// standing still or turning on), steps of either sign and lengths down to
// none.
TEST(OscSinCosEuler, phasors_in_lanes_give_each_phasors_bits)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	constexpr int L = OscSinCosEuler::LANES;
	const float freq_arr[L] = { 1234.5f, 9000.0f, 20000.0f, -700.0f, 55.0f, 3.0f, 11025.0f, -15000.0f };
	dsp::OscSinCosEulerBase::Lanes lanes;
	for (int nbr : { 1, L, 3 })
	{
		OscSinCosEuler lane_arr[L];
		OscSinCosEuler one_arr[L];
		float cos_4[L];
		float sin_4[L];
		for (int v = 0; v < L; ++v)
		{
			lane_arr[v].set_freq(freq_arr[v]);
			one_arr[v] = lane_arr[v];
			dsp::OscSinCosEulerBase::compute_step_4(
				lane_arr[v].get_step_cos(), lane_arr[v].get_step_sin(), cos_4[v], sin_4[v]
			);
		}
		for (long len : { 8L, 32L, 4L, 0L, 16L, 12L })
		{
			for (int v = 0; v < nbr; ++v)
			{
				lanes.take(v, lane_arr[v], cos_4[v], sin_4[v]);
			}
			float rows[(32 + 1) * L];
			dsp::OscSinCosEulerBase::process_blocks_sin_lanes(lanes, rows, len);
			for (int v = 0; v < nbr; ++v)
			{
				lanes.give(v, lane_arr[v]);
				float buf[32 + 1];
				one_arr[v].process_block_sin(buf, len, cos_4[v], sin_4[v]);
				buf[len] = one_arr[v].get_sin();
				one_arr[v].normalize();
				for (long i = 0; i <= len; ++i)
				{
					ASSERT_EQ(buf[i], rows[i * L + v]) << nbr << " lanes, length " << len << ", lane " << v << ", sample " << i;
				}
				ASSERT_EQ(one_arr[v].get_cos(), lane_arr[v].get_cos()) << nbr << " lanes, length " << len << ", lane " << v;
				ASSERT_EQ(one_arr[v].get_sin(), lane_arr[v].get_sin()) << nbr << " lanes, length " << len << ", lane " << v;
			}
			for (int v = nbr; v < L; ++v)
			{
				EXPECT_NEAR(1.0, std::hypot(lanes._cos[v], lanes._sin[v]), 1e-6) << nbr << " lanes, lane " << v;
			}
		}
	}
}
