#include "synth/engine/OscSub.h"

#include "synth/engine/CpuOpt.h"
#include "synth/engine/ScratchBufArray.h"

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
