#include "SplDataTestUtil.h"

#include "dsp/FFTReal.h"
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

typedef dsp::OscSample<plx_test::SplData, dsp::Interpolator::CubicHermite, int> Osc;

basic::FixedPoint fp(double x)
{
	return basic::FixedPoint::from_double(x);
}

// A small looped sample, mip-mapped the way the engine does it.
class LoopedSample
{
public:
	explicit LoopedSample(std::vector<float> const& spl)
	:	_data(1000, 1000)
	,	_len(long(spl.size()))
	{
		_data.init(_len);
		plx_test::FncProvider prov(plx_test::cyclic(spl));
		plx_test::MipMapper mm;
		_ret = mm.build_mipmaps(_data.use_sample_data(), prov);
	}

	// Plays nbr_spl samples at the pitch, looping the head like the engine.
	std::vector<int> play(int pitch, long nbr_spl, int base_pitch = 0)
	{
		Osc osc;
		osc.set_sample_data(_data.use_sample_data());
		osc.set_base_pitch(base_pitch);
		osc.set_pitch(pitch);
		std::vector<int> out(static_cast<size_t>(nbr_spl));
		const basic::FixedPoint loop(int32_t(_len), 0);
		for (long pos = 0; pos < nbr_spl; pos += 32)
		{
			osc.process_block(out.data() + pos, std::min(32L, nbr_spl - pos));
			basic::FixedPoint p = osc.get_pos();
			while (p >= loop)
			{
				p -= loop;
			}
			osc.set_pos(p);
		}
		return out;
	}

	plx_test::SplStorage _data;
	long _len;
	int _ret = -1;
};

std::vector<float> sine_cycles(long len, int nbr_cycles, double amp)
{
	std::vector<float> spl(static_cast<size_t>(len));
	for (long i = 0; i < len; ++i)
	{
		spl[i] = float(amp * std::sin(2 * std::numbers::pi * nbr_cycles * double(i) / double(len)));
	}
	return spl;
}

// Cycles per output sample, from the rising zero crossings (interpolated)
// between the first and the last one.
double measured_freq(std::vector<int> const& out)
{
	double first = -1;
	double last = -1;
	long nbr = 0;
	for (size_t i = 1; i < out.size(); ++i)
	{
		if (out[i - 1] < 0 && out[i] >= 0)
		{
			const double t = double(i - 1) + double(-out[i - 1]) / double(out[i] - out[i - 1]);
			if (first < 0)
			{
				first = t;
			}
			else
			{
				++nbr;
			}
			last = t;
		}
	}
	return double(nbr) / (last - first);
}

// 4-term Blackman-Harris: side lobes below -92 dB, so a tone between two bins
// leaks nothing measurable beyond a few bins.
std::vector<float> windowed(std::vector<int> const& out)
{
	const long n = long(out.size());
	std::vector<float> x(static_cast<size_t>(n));
	for (long i = 0; i < n; ++i)
	{
		const double a = 2 * std::numbers::pi * double(i) / double(n);
		const double w = 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
		x[i] = float(out[i] * w);
	}
	return x;
}

// Energy away from the harmonics of f1 (at most max_harm of them, below the
// output Nyquist) against the energy at them, in dB: noise, images and aliases.
double off_harmonics_db(std::vector<int> const& out, double f1, int max_harm = 1000)
{
	const long n = long(out.size());
	dsp::FFTReal<float> fft(n);
	const auto x = windowed(out);
	std::vector<float> f(static_cast<size_t>(n));
	fft.do_fft(f.data(), x.data());
	double harm = 0;
	double other = 0;
	for (long k = 1; k < n / 2; ++k)
	{
		const double e = double(f[k]) * f[k] + double(f[n / 2 + k]) * f[n / 2 + k];
		bool near_harm = false;
		for (int h = 1; h <= max_harm && h * f1 < 0.5; ++h)
		{
			near_harm = near_harm || std::fabs(double(k) - h * f1 * double(n)) <= 6;
		}
		(near_harm ? harm : other) += e;
	}
	return 10 * std::log10(other / harm);
}

}  // namespace

TEST(OscSample, exp2_fix_follows_the_exponential)
{
	EXPECT_EQ(2147483648u, Osc::exp2_fix(0));
	EXPECT_NEAR(2147483648.0 * std::sqrt(2.0), double(Osc::exp2_fix(32768)), 2147483648.0 * 8e-5);
	EXPECT_LT(2147483648.0 * 1.99, double(Osc::exp2_fix(65535)));
	double worst = 0;
	uint32_t prev = 0;
	for (uint32_t f = 0; f < 65536; ++f)
	{
		const uint32_t m = Osc::exp2_fix(f);
		const double ref = std::exp2(double(f) / 65536.0) * 2147483648.0;
		worst = std::max(worst, std::fabs(double(m) / ref - 1));
		ASSERT_GE(m, prev) << f;
		prev = m;
	}
	EXPECT_LT(worst, 8e-5);
}

TEST(OscSample, pitch_selects_level_and_step)
{
	struct Case { int pitch; int base; int level; double step; };
	const Case cases[] = {
		{ 0, 0, 0, 1.0 },
		{ 65536, 0, 1, 1.0 },
		{ -65536, 0, 0, 0.5 },
		{ 9 * 65536, 0, 7, 4.0 },
		{ 7 * 65536 + 32768, 0, 7, std::sqrt(2.0) },
		{ 3 * 65536, 65536, 2, 2.0 },
	};
	for (auto const& c : cases)
	{
		Osc osc;
		osc.set_base_pitch(c.base);
		osc.set_pitch(c.pitch);
		EXPECT_EQ(c.level, osc.get_level()) << c.pitch;
		EXPECT_NEAR(c.step, osc.get_step().get_val_dbl(), 1e-4) << c.pitch;
	}
}

TEST(OscSample, level_changes_keep_the_head_on_the_same_point)
{
	Osc osc;
	osc.set_pos(fp(100.5));
	osc.set_pitch(2 * 65536);
	EXPECT_EQ(2, osc.get_level());
	EXPECT_EQ(fp(25.125), osc.get_pos_cur_level());
	osc.set_pitch(0);
	EXPECT_EQ(fp(100.5), osc.get_pos());

	// At level 3, the low three bits of a level-0 position are lost.
	osc.set_pitch(3 * 65536);
	const basic::FixedPoint p = basic::FixedPoint::from_raw(0x0000001234567FFFLL);
	osc.set_pos(p);
	EXPECT_EQ(basic::FixedPoint::from_raw(0x0000001234567FF8LL), osc.get_pos());
}

TEST(OscSample, integer_positions_give_the_table_samples_and_a_ramp_stays_a_ramp)
{
	plx_test::SplData sd;
	std::vector<short> buf(2000);
	for (size_t i = 0; i < buf.size(); ++i)
	{
		buf[i] = short(int(i) * 7 - 5000);
	}
	for (int k = 0; k < 8; ++k)
	{
		sd._table_arr[k] = buf.data() + 1000;
		sd._len_arr[k] = 100;
	}
	Osc osc;
	osc.set_sample_data(sd);
	osc.set_pitch(0);
	int out[64];
	osc.process_block(out, 64);
	for (int i = 0; i < 64; ++i)
	{
		EXPECT_EQ(buf[1000 + i], out[i]) << i;
	}

	// Every fraction on a ramp, and reads into the guard before index 0.
	osc.set_pitch(-3 * 65536 + 12345);
	osc.set_pos(fp(-3.5));
	osc.process_block(out, 64);
	basic::FixedPoint pos = fp(-3.5);
	const basic::FixedPoint step = osc.get_step();
	for (int i = 0; i < 64; ++i)
	{
		const double expected = 7.0 * (1000 + pos.get_val_dbl()) - 5000;
		EXPECT_NEAR(expected, out[i], 1.0) << i;
		pos += step;
	}

	// The mixing form adds the same values.
	int mix[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
	osc.set_pitch(0);
	osc.set_pos(fp(10));
	osc.process_block_mix(mix, 8);
	for (int i = 0; i < 8; ++i)
	{
		EXPECT_EQ(buf[1010 + i] + 1, mix[i]);
	}
}

TEST(OscSample, a_head_without_sample_is_silent_and_still_moves)
{
	Osc osc;
	osc.set_pitch(65536 / 2);
	int out[16];
	std::fill(out, out + 16, 99);
	osc.process_block(out, 16);
	for (int v : out)
	{
		EXPECT_EQ(0, v);
	}
	osc.process_block_mix(out, 16);
	EXPECT_EQ(0, out[15]);
	EXPECT_EQ(osc.get_step().get_raw() * 32, osc.get_pos().get_raw());
}

TEST(OscSample, a_sine_plays_at_the_frequency_of_its_pitch_with_low_aliasing)
{
	// 4096 samples, 16 cycles: period 256 level-0 samples.
	LoopedSample spl(sine_cycles(4096, 16, 0.5));
	ASSERT_EQ(0, spl._ret);
	struct Case { int pitch; double max_spur_db; };
	const Case cases[] = {
		{ -65536, -80 }, { 0, -80 }, { 65536 / 3, -75 }, { 2 * 65536 + 20000, -75 }, { 4 * 65536 + 50000, -55 },
		// A tone at a third of the output rate: the cubic's images set the limit.
		{ 6 * 65536 + 30000, -20 },
	};
	for (auto const& c : cases)
	{
		const double expected = std::exp2(c.pitch / 65536.0) / 256.0;
		const auto out = spl.play(c.pitch, 16384);
		EXPECT_NEAR(expected, measured_freq(out), expected * 1e-4) << c.pitch;
		EXPECT_LT(off_harmonics_db(out, expected, 1), c.max_spur_db) << c.pitch;
	}
}

TEST(OscSample, mip_levels_keep_harmonics_from_folding_back)
{
	// Band-limited sawtooth with 31 harmonics, period 64 level-0 samples: it
	// fills the whole band of the sample.
	std::vector<float> saw(4096);
	for (long i = 0; i < 4096; ++i)
	{
		double v = 0;
		for (int h = 1; h < 32; ++h)
		{
			v += std::sin(2 * std::numbers::pi * h * double(i) / 64.0) / h;
		}
		saw[i] = float(0.25 * v);
	}
	LoopedSample spl(saw);
	ASSERT_EQ(0, spl._ret);

	struct Case { double octaves; double min_gain_db; };
	for (auto const& c : { Case { 1.5, 3 }, Case { 3.3, 10 }, Case { 4.8, 15 } })
	{
		const double octaves = c.octaves;
		const int pitch = int(octaves * 65536);
		const double f1 = std::exp2(pitch / 65536.0) / 64.0;
		const double mip_db = off_harmonics_db(spl.play(pitch, 16384), f1);
		// A base pitch far above keeps the head on level 0: no band limit.
		const double raw_db = off_harmonics_db(spl.play(pitch, 16384, 16 * 65536), f1);
		// Only the top of each level's band folds back, at any pitch.
		EXPECT_LT(mip_db, -19.0) << octaves;
		EXPECT_LT(mip_db, raw_db - c.min_gain_db) << octaves;
	}
}

TEST(OscSample, reads_at_the_guard_ends_of_every_level_stay_inside_the_storage)
{
	// No margins: a read past a guard leaves the allocation (the sanitizer build
	// reports it). 500 samples use the single buffer, 40000 one buffer per level.
	// Runs of one and of passes of eight, each instruction set.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (long len : { 500L, 40000L })
		{
			plx_test::SplStorage data(0, 0);
			data.init(len);
			plx_test::FncProvider prov([](long pos) { return float(pos % 7) / 8.0f; });
			plx_test::MipMapper mm;
			ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
			for (int k = 0; k < 8; ++k)
			{
				Osc osc;
				osc.set_sample_data(data.use_sample_data());
				osc.set_pitch(k * 65536);
				ASSERT_EQ(k, osc.get_level());
				const long lvl_len = long(data.use_sample_data()._len_arr[k]);
				for (int run : { 1, 16 })
				{
					int out[16];
					// The cubic reads index - 1 to index + 2.
					osc.set_pos_cur_level(basic::FixedPoint(-528, 0));
					osc.process_block(out, run);
					EXPECT_EQ(data.use_sample_data()._table_arr[k][-528], out[0]);
					osc.set_pos_cur_level(basic::FixedPoint(int32_t(lvl_len + 529 - run), 0xFFFFFFFFu));
					osc.process_block(out, run);
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}
