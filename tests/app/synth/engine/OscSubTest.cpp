#include "synth/engine/OscSub.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"

#include "dsp/KernelIsa.h"
#include "dsp/fast_exp2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

struct SubFixture
{
	SubFixture()
	{
		CpuOpt::setup();
		sub.set_buffers(*bufs);
		sub.set_sample_freq(44100);
		sub.set_osc_freq(441);
	}

	float* row(int index) { return (*bufs)[index].data(); }

	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray() };
	OscSub sub;
};

}  // namespace

TEST(OscSub, drive_and_level_targets_follow_the_first_oscillator_and_the_brightness)
{
	{
		SubFixture f;
		f.sub.set_brightness(0);
		for (long i = 0; i < 64; ++i)
		{
			f.row(0)[i] = std::sin(float(i));
		}
		f.sub.generate_sound(64, true);
		EXPECT_FLOAT_EQ(f.sub.get_drive(), 1);
		EXPECT_FLOAT_EQ(f.sub.get_level(), 0.5f);
	}
	for (float b : { 0.0f, 0.25f, 0.5f, 1.0f })
	{
		SubFixture f;
		f.sub.set_brightness(b);
		// Whatever the first oscillator's buffer holds: it is silent.
		f.row(0)[0] = 1000;
		f.sub.generate_sound(64, false);
		const float drive = 0.75f + 0.25f * dsp::fast_exp2(6 * b);
		EXPECT_FLOAT_EQ(f.sub.get_drive(), drive) << b;
		EXPECT_FLOAT_EQ(f.sub.get_level(), 1 - 0.5f * std::min(drive, 1.0f)) << b;
	}
}

TEST(OscSub, a_bright_sub_is_driven_harder_by_a_loud_first_oscillator)
{
	SubFixture quiet;
	SubFixture loud;
	for (SubFixture* f : { &quiet, &loud })
	{
		f->sub.set_brightness(0.5f);
		f->sub.set_filter_freq(200);
	}
	for (int b = 0; b < 20; ++b)
	{
		for (long i = 0; i < 64; ++i)
		{
			const float x = (((b * 64 + i) / 20) % 2 == 0) ? 1.0f : -1.0f;
			quiet.row(0)[i] = 0.1f * x;
			loud.row(0)[i] = x;
		}
		quiet.sub.generate_sound(64, true);
		loud.sub.generate_sound(64, true);
	}
	EXPECT_GT(loud.sub.get_drive(), quiet.sub.get_drive() + 0.5f);
	EXPECT_GT(quiet.sub.get_drive(), 1.0f);
}

TEST(OscSub, with_steady_drive_the_output_is_the_shaped_sine)
{
	SubFixture f;
	f.sub.set_brightness(0);
	f.sub.clear_buffers();
	ASSERT_FLOAT_EQ(f.sub.get_drive(), 1);
	ASSERT_FLOAT_EQ(f.sub.get_level(), 0.5f);
	f.sub.generate_sound(128, true);
	for (long i = 0; i < 128; ++i)
	{
		const double s = std::sin(2 * M_PI * 441 * double(i) / 44100);
		// The curve is eight cubic pieces: within 1 % of tanh.
		EXPECT_NEAR(f.row(2)[i], (std::tanh(s + 0.707) - 0.5) * 0.5, 5e-3) << i;
	}
}

TEST(OscSub, mixing_adds_with_a_gain_ramp_and_skips_a_silent_sub)
{
	SubFixture f;
	f.sub.set_amp(0);
	f.sub.kill_ramps();
	for (long i = 0; i < 64; ++i)
	{
		f.row(0)[i] = 0.25f;
		f.row(2)[i] = 1;
	}
	f.sub.mix_sub_into_osc_1(64);
	for (long i = 0; i < 64; ++i)
	{
		ASSERT_EQ(f.row(0)[i], 0.25f);
	}
	f.sub.set_amp(1);
	f.sub.mix_sub_into_osc_1(64);
	EXPECT_FLOAT_EQ(f.row(0)[0], 0.25f);
	EXPECT_NEAR(f.row(0)[32], 0.75f, 1e-6);
	f.sub.mix_sub_into_osc_1(64);
	EXPECT_FLOAT_EQ(f.row(0)[0], 1.25f);
}

namespace
{

// Magnitude of the Hann-windowed signal at a frequency (cycles per sample).
double line_mag(std::vector<float> const& x, double f)
{
	double re = 0;
	double im = 0;
	const double n = double(x.size());
	for (size_t i = 0; i < x.size(); ++i)
	{
		const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / n);
		re += w * x[i] * std::cos(2 * M_PI * f * double(i));
		im -= w * x[i] * std::sin(2 * M_PI * f * double(i));
	}
	return std::hypot(re, im);
}

}  // namespace

// The curve adds harmonics above half the sample rate; each one, folded back
// between the note's harmonics, stays far under the fundamental. Sampled
// plainly, the curve folded them back 59, 63 and 48 dB under it.
TEST(OscSub, harmonics_over_half_the_rate_do_not_fold_back)
{
	struct Case { float freq; float brightness; double min_db; };
	const Case cases[] = { { 4186, 0, 63 }, { 3000, 0.25f, 68 }, { 2500, 0.5f, 51 } };
	for (Case const& c : cases)
	{
		SubFixture f;
		f.sub.set_osc_freq(c.freq);
		f.sub.set_brightness(c.brightness);
		f.sub.clear_buffers();
		std::vector<float> out;
		for (int b = 0; b < 160; ++b)
		{
			f.sub.generate_sound(64, false);
			out.insert(out.end(), f.row(2), f.row(2) + 64);
		}
		out.erase(out.begin(), out.begin() + 1024);
		const double fund = line_mag(out, c.freq / 44100.0);
		double worst_db = 200;
		int worst_k = 0;
		for (int k = 2; k < 30; ++k)
		{
			const double h = std::fmod(k * c.freq / 44100.0, 1.0);
			const double folded = std::min(h, 1 - h);
			if (k * c.freq > 22050)
			{
				const double db = 20 * std::log10(fund / line_mag(out, folded));
				if (db < worst_db)
				{
					worst_db = db;
					worst_k = k;
				}
			}
		}
		EXPECT_GT(worst_db, c.min_db) << c.freq << " Hz, harmonic " << worst_k;
	}
}

// The wide passes (the drive and level ramps, the curve's means) give the
// bits of the four-wide ones: bright and dull, with the first oscillator
// present or not, block lengths that leave tails, frequencies whose inputs
// cross several pieces per sample.
TEST(OscSub, gives_the_same_bits_with_each_instruction_set)
{
	const int nbr_isa = __builtin_cpu_supports("avx2") ? 2 : 1;
	struct Case { float freq; float brightness; };
	const Case cases[] = { { 55, 0 }, { 441, 0.4f }, { 2500, 1 }, { 9000, 0.7f } };
	const bool avx2_was = dsp::KernelIsa::is_avx2();
	for (Case const& c : cases)
	{
		std::vector<float> out_arr[2];
		for (int isa = 0; isa < 2; ++isa)
		{
			SubFixture f;
			dsp::KernelIsa::use_avx2(isa < nbr_isa && isa == 1);
			f.sub.set_osc_freq(c.freq);
			f.sub.set_brightness(c.brightness);
			f.sub.set_filter_freq(300);
			f.sub.clear_buffers();
			long t = 0;
			for (int b = 0; b < 40; ++b)
			{
				const long len = (b % 3 == 0) ? 61 : (b % 3 == 1) ? 64 : 128;
				for (long i = 0; i < len; ++i, ++t)
				{
					f.row(0)[i] = 0.9f * std::sin(0.05f * float(t));
				}
				f.sub.generate_sound(len, b % 5 != 4);
				out_arr[isa].insert(out_arr[isa].end(), f.row(2), f.row(2) + len);
			}
		}
		ASSERT_EQ(out_arr[0].size(), out_arr[1].size());
		for (size_t i = 0; i < out_arr[0].size(); ++i)
		{
			ASSERT_EQ(0, std::memcmp(&out_arr[0][i], &out_arr[1][i], sizeof(float))) << c.freq << " Hz, sample " << i;
		}
	}
	dsp::KernelIsa::use_avx2(avx2_was);
}

// Subs side by side in lanes, groups of one, partly full and full, make and
// mix the same bits as each sub on its own, block after block: levels into
// the first oscillator held, held at 0 (either sign) or below the mixing
// threshold, ramping to 0 or from it within a block or partway through
// longer spans, drives and levels ramping with brightnesses that differ from
// lane to lane, partway too, and a sub reset between blocks (its shaped
// input taken from its phasor) beside subs that go on.
TEST(OscSub, subs_in_lanes_make_and_mix_as_one_by_one)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	constexpr int MAX_NBR = OscSub::NBR_LANES;
	const struct
	{
		long _nbr_spl;
		long _rest;
		float _amp_arr[MAX_NBR];
		float _bright;
		int _reset;
	} step_arr[] = {
		{ 16, 16, { 0.3f, 0, 0.3f, -0.0f, 1e-7f, 0.3f, 0, 0.1f }, 0, -1 },
		{ 16, 48, { 0.3f, 0, 0, 0.2f, 1e-7f, 0.3f, 0.2f, 0.1f }, 0, -1 },
		{ 16, 32, { 0.3f, 0, 0, 0.2f, 1e-7f, 0.3f, 0.2f, 0 }, 0.5f, -1 },
		{ 16, 16, { 0.3f, 0, 0, 0.2f, 1e-7f, 0.3f, 0.2f, 0 }, 0.5f, 2 },
		{ 8, 8, { 0, 0, 0, 0.2f, 0, 0, 0.2f, 0 }, 0.25f, -1 },
		{ 32, 64, { 0, 0.1f, 0, 0.2f, 0, 0, 0.2f, 0.3f }, 1, 0 },
		{ 24, 32, { 0, 0.1f, 0, 0.2f, 0, 0, 0.2f, 0.3f }, 1, -1 },
		{ 8, 8, { 0, 0.1f, 0, 0.2f, 0, 0, 0.2f, 0.3f }, 1, -1 },
		{ 64, 64, { 0.3f, 0.1f, 0, 0.2f, 1e-7f, 0, 0.2f, 0.3f }, 0.5f, 3 },
		{ 64, 128, { 0.3f, 0.1f, 0, 0.2f, 1e-7f, 0, 0.2f, 0 }, 1, -1 },
		{ 64, 64, { 0.3f, 0, 0.3f, -0.0f, 1e-7f, 0.3f, 0, 0.1f }, 0, -1 },
	};
	const bool avx2_flag = dsp::KernelIsa::is_avx2();
	for (int nbr : { 5, MAX_NBR, 1 })
	{
		SubFixture ref_arr[MAX_NBR];
		SubFixture lane_arr[MAX_NBR];
		for (int k = 0; k < nbr; ++k)
		{
			for (SubFixture* f : { &ref_arr[k], &lane_arr[k] })
			{
				f->sub.set_osc_freq(55.0f * float(k + 1));
			}
		}
		OscSub::Lanes lanes;
		alignas(32) float sin_rows[65 * OscSub::NBR_LANES];
		for (size_t s = 0; s < std::size(step_arr); ++s)
		{
			auto const& step = step_arr[s];
			const long n = step._nbr_spl;
			dsp::KernelIsa::use_avx2(true);
			std::vector<float> ref_out[MAX_NBR];
			std::vector<float> ref_osc1[MAX_NBR];
			std::vector<float> lane_out[MAX_NBR];
			std::vector<float> lane_osc1[MAX_NBR];
			OscSub* sub_arr[MAX_NBR];
			float* out_arr[MAX_NBR];
			unsigned int osc1_mask = 0;
			const OscSub::BlockRamp ramp(n, step._rest);
			for (int k = 0; k < nbr; ++k)
			{
				// The second sub follows a sounding first oscillator, kept dull.
				const bool osc1_flag = (k == 1);
				for (SubFixture* f : { &ref_arr[k], &lane_arr[k] })
				{
					f->sub.set_amp(step._amp_arr[k]);
					f->sub.set_brightness(osc1_flag ? 0 : step._bright * float(k + 2) / float(MAX_NBR));
					if (k == step._reset)
					{
						f->sub.clear_buffers();
					}
				}
				ref_out[k].assign(size_t(n), -1);
				lane_out[k].assign(size_t(n), -1);
				ref_osc1[k].resize(size_t(n));
				for (long i = 0; i < n; ++i)
				{
					ref_osc1[k][size_t(i)] = 0.5f * std::sin(0.3f * float(i + k));
				}
				lane_osc1[k] = ref_osc1[k];
				ref_arr[k].sub.generate_sound(ref_out[k].data(), ref_osc1[k].data(), n, osc1_flag, step._rest);
				ref_arr[k].sub.mix_sub_into_osc_1(ref_osc1[k].data(), ref_out[k].data(), n, step._rest);
				ASSERT_TRUE(lane_arr[k].sub.can_shape_in_lanes(osc1_flag));
				sub_arr[k] = &lane_arr[k].sub;
				out_arr[k] = lane_out[k].data();
				osc1_mask |= unsigned(osc1_flag) << k;
			}
			const unsigned int mix_mask = OscSub::begin_lanes(lanes, sub_arr, out_arr, osc1_mask, nbr, ramp);
			EXPECT_EQ(0u, mix_mask >> nbr) << "step " << s << ", " << nbr << " subs";
			OscSub::render_lanes(lanes, nbr, n, sin_rows);
			for (int k = 0; k < nbr; ++k)
			{
				lane_arr[k].sub.end_lane(lanes, k);
				if (((mix_mask >> k) & 1) != 0)
				{
					lane_arr[k].sub.mix_sub_into_osc_1(lane_osc1[k].data(), lane_out[k].data(), n, step._rest);
				}
			}
			dsp::KernelIsa::use_avx2(avx2_flag);
			for (int k = 0; k < nbr; ++k)
			{
				const size_t bytes = size_t(n) * sizeof(float);
				EXPECT_EQ(0, std::memcmp(ref_out[k].data(), lane_out[k].data(), bytes)) << "step " << s << ", sub " << k << " of " << nbr;
				EXPECT_EQ(0, std::memcmp(ref_osc1[k].data(), lane_osc1[k].data(), bytes)) << "step " << s << ", sub " << k << " of " << nbr;
				const float ref_state[2] = { ref_arr[k].sub.get_drive(), ref_arr[k].sub.get_level() };
				const float lane_state[2] = { lane_arr[k].sub.get_drive(), lane_arr[k].sub.get_level() };
				EXPECT_EQ(0, std::memcmp(ref_state, lane_state, sizeof(ref_state))) << "step " << s << ", sub " << k << " of " << nbr;
			}
		}
	}
}

// The host's blocks cut the engine's cells of 64 samples in parts, the drive
// ramping over what is left of the cell. The first oscillator's level that
// sets where it goes is taken at the cells' ends only, so the parts sound as
// the cell in one block; a level taken at the end of each part moved the
// drive with it.
TEST(OscSub, a_cell_in_parts_sounds_as_the_cell_in_one_block)
{
	const std::vector<long> part_list_arr[] = {
		{ 64 }, { 36, 28 }, { 1, 63 }, { 63, 1 }, { 16, 16, 16, 16 }, { 17, 17, 17, 13 },
	};
	constexpr long CELL = 64;
	constexpr int NBR_CELLS = 12;
	// Quiet, loud from inside the third cell on, quiet again from the eighth.
	std::vector<float> osc1(CELL * NBR_CELLS);
	for (size_t i = 0; i < osc1.size(); ++i)
	{
		const bool loud_flag = (i >= 2 * CELL + 40 && i < 7 * CELL + 20);
		osc1[i] = (loud_flag ? 0.9f : 0.05f) * std::sin(0.07f * float(i));
	}
	for (float brightness : { 0.3f, 1.0f })
	{
		SubFixture whole;
		whole.sub.set_brightness(brightness);
		whole.sub.set_filter_freq(300);
		whole.sub.clear_buffers();
		std::vector<float> exp(osc1.size());
		std::vector<float> exp_drive;
		for (int cell = 0; cell < NBR_CELLS; ++cell)
		{
			const size_t pos = size_t(cell * CELL);
			whole.sub.generate_sound(&exp[pos], &osc1[pos], CELL, true, CELL);
			exp_drive.push_back(whole.sub.get_drive());
		}
		for (auto const& part_list : part_list_arr)
		{
			SubFixture f;
			f.sub.set_brightness(brightness);
			f.sub.set_filter_freq(300);
			f.sub.clear_buffers();
			std::vector<float> out(osc1.size());
			for (int cell = 0; cell < NBR_CELLS; ++cell)
			{
				long pos = cell * CELL;
				for (long len : part_list)
				{
					f.sub.generate_sound(&out[size_t(pos)], &osc1[size_t(pos)], len, true, (cell + 1) * CELL - pos);
					pos += len;
				}
				ASSERT_FLOAT_EQ(exp_drive[size_t(cell)], f.sub.get_drive())
					<< brightness << ", " << part_list.size() << " parts from " << part_list[0] << ", cell " << cell;
			}
			float worst = 0;
			for (size_t i = 0; i < osc1.size(); ++i)
			{
				worst = std::max(worst, std::fabs(exp[i] - out[i]));
			}
			EXPECT_LT(worst, 1e-5f) << brightness << ", " << part_list.size() << " parts from " << part_list[0];
		}
	}
}
