#include "synth/engine/OscCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// A full-scale square wave of period 100 samples, block after block.
struct SquareRun
{
	explicit SquareRun(float amount, int amp = 32767)
	:	_amp(amp)
	{
		comp.set_sample_freq(44100);
		comp.set_autogain(amount);
	}

	// Peak of the output over nbr_blocks blocks of 64.
	float run(int nbr_blocks)
	{
		float peak = 0;
		for (int b = 0; b < nbr_blocks; ++b)
		{
			int in[64];
			float out[64];
			for (int i = 0; i < 64; ++i)
			{
				in[i] = (((_pos + i) / 50) % 2 == 0) ? _amp : -_amp;
			}
			_pos += 64;
			comp.process_block(out, in, 64);
			for (float x : out)
			{
				peak = std::max(peak, std::fabs(x));
			}
		}
		return peak;
	}

	OscCompressor comp;
	int _amp;
	long _pos = 0;
};

}  // namespace

TEST(OscCompressor, both_paths_give_two_for_a_full_scale_sample)
{
	for (float amount : { 0.0f, 1.0f })
	{
		OscCompressor comp;
		comp.set_sample_freq(44100);
		comp.set_autogain(amount);
		const int in[1] = { 32768 };
		float out[1];
		comp.process_block(out, in, 1);
		// The first sample of the DC blocker passes almost all of a step.
		EXPECT_NEAR(out[0], 2.0f, 0.01f) << amount;
	}
}

TEST(OscCompressor, full_auto_gain_settles_a_square_wave_near_one)
{
	SquareRun sq(1);
	sq.run(200);
	const float peak = sq.run(20);
	EXPECT_NEAR(peak, 1.0f, 0.1f);
	EXPECT_LT(sq.comp.get_gain(), 0.75f);
}

TEST(OscCompressor, with_auto_gain_off_the_output_is_never_clipped)
{
	// Interpolation may overshoot the 16-bit range: six times full scale.
	SquareRun loud(0, 6 * 32767);
	EXPECT_GT(loud.run(20), 10.0f);
	EXPECT_EQ(loud.comp.get_gain(), 1.0f);
	// With it on, the limiter holds every value within +-2.
	SquareRun limited(0.01f, 6 * 32767);
	EXPECT_LE(limited.run(20), 2.0f);
}

TEST(OscCompressor, an_amount_below_the_threshold_is_off_and_resets_the_gain)
{
	SquareRun sq(1);
	sq.run(50);
	ASSERT_LT(sq.comp.get_gain(), 0.9f);
	sq.comp.set_autogain(0.0005f);
	EXPECT_EQ(sq.comp.get_gain(), 1.0f);
	sq.run(1);
	EXPECT_EQ(sq.comp.get_gain(), 1.0f);
	sq.comp.set_autogain(1);
	sq.run(50);
	sq.comp.clear_buffers();
	EXPECT_EQ(sq.comp.get_gain(), 1.0f);
}

// As the voices run them: the filters of both in lanes, then each one's gain.
TEST(OscCompressor, two_stages_side_by_side_equal_each_run_alone)
{
	// Off and on in either slot; the amount changes midway.
	const float amount_pairs[][2] = { { 0, 0 }, { 0, 0.7f }, { 1, 0 }, { 0.4f, 1 } };
	for (auto const& amounts : amount_pairs)
	{
		OscCompressor ref[2];
		OscCompressor pair[2];
		for (int c = 0; c < 2; ++c)
		{
			for (OscCompressor* comp : { &ref[c], &pair[c] })
			{
				comp->set_sample_freq(44100);
				comp->set_autogain(amounts[c]);
			}
		}
		long pos = 0;
		const long lens[] = { 64, 1, 63, 5, 64, 64, 30 };
		for (long len : lens)
		{
			int in[2][64];
			float exp[2][64];
			float out[2][64];
			for (long i = 0; i < len; ++i)
			{
				in[0][i] = (((pos + i) / 40) % 2 == 0) ? 30000 : -29000 + int(i);
				in[1][i] = int(20000 * std::sin(0.05 * double(pos + i))) + 700;
			}
			ref[0].process_block(exp[0], in[0], len);
			ref[1].process_block(exp[1], in[1], len);
			dsp::OnePole* const f_arr[2] = { &pair[0].use_dc_filter(), &pair[1].use_dc_filter() };
			float* const dst_arr[2] = { out[0], out[1] };
			const int* const src_arr[2] = { in[0], in[1] };
			const float scale_arr[2] = { pair[0].get_scale(), pair[1].get_scale() };
			dsp::OnePole::process_block_lanes_int(f_arr, dst_arr, src_arr, scale_arr, 2, len);
			pair[0].apply_autogain(out[0], len);
			pair[1].apply_autogain(out[1], len);
			for (int c = 0; c < 2; ++c)
			{
				for (long i = 0; i < len; ++i)
				{
					ASSERT_EQ(exp[c][i], out[c][i]) << amounts[0] << ' ' << amounts[1] << ' ' << c << ' ' << pos + i;
				}
				EXPECT_EQ(ref[c].get_gain(), pair[c].get_gain());
			}
			pos += len;
			if (pos == 128)
			{
				for (int c = 0; c < 2; ++c)
				{
					ref[c].set_autogain(amounts[1 - c]);
					pair[c].set_autogain(amounts[1 - c]);
				}
			}
		}
	}
}
