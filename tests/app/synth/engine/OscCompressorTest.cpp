#include "synth/engine/OscCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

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

// The host's blocks cut the engine's cells of 64 samples in parts, the gain
// ramping over what is left of the cell. The peak that sets where it goes is
// taken at the cells' ends only, so the parts sound as the cell in one block;
// a peak taken at the end of each part moved the gain with it.
TEST(OscCompressor, a_cell_in_parts_sounds_as_the_cell_in_one_block)
{
	const std::vector<long> part_list_arr[] = {
		{ 64 }, { 36, 28 }, { 1, 63 }, { 63, 1 }, { 16, 16, 16, 16 }, { 17, 17, 17, 13 },
	};
	constexpr long CELL = 64;
	constexpr int NBR_CELLS = 12;
	// Quiet, loud from inside the third cell on, quiet again from the eighth.
	std::vector<int> in(CELL * NBR_CELLS);
	for (size_t i = 0; i < in.size(); ++i)
	{
		const bool loud_flag = (i >= 2 * CELL + 40 && i < 7 * CELL + 20);
		in[i] = int((loud_flag ? 30000 : 2000) * std::sin(0.07 * double(i)));
	}
	for (float amount : { 0.3f, 1.0f })
	{
		OscCompressor whole;
		whole.set_sample_freq(44100);
		whole.set_autogain(amount);
		std::vector<float> exp(in.size());
		std::vector<float> exp_gain;
		for (int cell = 0; cell < NBR_CELLS; ++cell)
		{
			whole.process_block(&exp[size_t(cell * CELL)], &in[size_t(cell * CELL)], CELL);
			exp_gain.push_back(whole.get_gain());
		}
		for (auto const& part_list : part_list_arr)
		{
			OscCompressor comp;
			comp.set_sample_freq(44100);
			comp.set_autogain(amount);
			std::vector<float> out(in.size());
			for (int cell = 0; cell < NBR_CELLS; ++cell)
			{
				long pos = cell * CELL;
				for (long len : part_list)
				{
					float* out_ptr = &out[size_t(pos)];
					for (long i = 0; i < len; ++i)
					{
						out_ptr[i] = float(in[size_t(pos + i)]) * comp.get_scale();
					}
					comp.use_dc_filter().process_block(out_ptr, out_ptr, len);
					comp.apply_autogain(out_ptr, len, (cell + 1) * CELL - pos);
					pos += len;
				}
				ASSERT_FLOAT_EQ(exp_gain[size_t(cell)], comp.get_gain())
					<< amount << ", " << part_list.size() << " parts, cell " << cell;
			}
			float worst = 0;
			for (size_t i = 0; i < in.size(); ++i)
			{
				worst = std::max(worst, std::fabs(exp[i] - out[i]));
			}
			EXPECT_LT(worst, 1e-5f) << amount << ", " << part_list.size() << " parts";
		}
	}
}

// The limit runs four samples at a time: every value, a NaN, infinities and
// the signed zeros among them, keeps the bits of the clamp then
// |y + 1| - |y - 1| sample by sample, wherever it falls in a block.
TEST(OscCompressor, the_limit_gives_each_sample_the_bits_of_the_clamp_at_every_length)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const std::vector<float> val_arr = {
		0.0f, -0.0f, 1e-30f, -1e-30f, 0.3f, -0.7f, 1.0f, -1.0f, std::nextafter(1.0f, 2.0f), std::nextafter(-1.0f, -2.0f),
		std::nextafter(1.0f, 0.0f), std::nextafter(-1.0f, 0.0f), 3.5f, -6e20f, inf, -inf, nan, -nan,
	};
	for (long len = 1; len <= 9; ++len)
	{
		for (size_t start = 0; start < val_arr.size(); ++start)
		{
			std::vector<float> out(static_cast<size_t>(len));
			for (long i = 0; i < len; ++i)
			{
				out[size_t(i)] = val_arr[(start + size_t(i)) % val_arr.size()];
			}
			const std::vector<float> in = out;
			OscCompressor comp;
			comp.set_sample_freq(44100);
			comp.set_autogain(1);
			// The span goes on past the block: the gain stays at 1.
			comp.apply_autogain(out.data(), len, len + 1);
			ASSERT_EQ(comp.get_gain(), 1.0f);
			for (long i = 0; i < len; ++i)
			{
				const float y = std::clamp(in[size_t(i)], -1.0f, 1.0f);
				const float exp = std::fabs(y + 1) - std::fabs(y - 1);
				EXPECT_EQ(0, std::memcmp(&exp, &out[size_t(i)], sizeof(exp)))
					<< "length " << len << ", sample " << i << ": " << in[size_t(i)] << " gave " << out[size_t(i)] << ", not " << exp;
			}
		}
	}
}
