// The band distortion on band 1's work row.
#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

using plx_test::EngineHarness;

class BandDistoUnitTest : public ::testing::Test
{
protected:
	BandDistoUnitTest() : disto(eng.fx.use_band(0).use_disto_unit()) {}

	// Type, level and density at once (without their 0.05 s glide), and the
	// crossfade to them done.
	void set(double type, double level, double density)
	{
		disto.use_type_param().set_inertia_time(0);
		disto.use_level_param().set_inertia_time(0);
		disto.use_density_param().set_inertia_time(0);
		eng.reg.use_param(652 + 57).set_val(type);
		eng.reg.use_param(652 + 71).set_val(level);
		eng.reg.use_param(652 + 85).set_val(density);
		float dummy[64] = {};
		for (int i = 0; i < 2; ++i)
		{
			disto.tick(64);
			disto.process_disto(dummy, 64);
		}
	}

	// Runs a sine of the amplitude for a while; answers the output RMS of
	// the last blocks.
	double run_sine(float amp)
	{
		double sum = 0;
		long n = 0;
		for (int blk = 0; blk < 200; ++blk)
		{
			const float* row = run_sine_block(amp, blk);
			if (blk >= 150)
			{
				for (int j = 0; j < 64; ++j, ++n)
				{
					sum += double(row[j]) * row[j];
				}
			}
		}
		return std::sqrt(sum / n);
	}

	// Block blk of a 440 Hz sine of the amplitude through the unit; answers
	// the row.
	float* run_sine_block(float amp, int blk)
	{
		float* row = eng.row(11);
		for (int j = 0; j < 64; ++j)
		{
			row[j] = amp * float(std::sin((blk * 64 + j) * 2 * M_PI * 440 / 44100));
		}
		disto.tick(64);
		disto.process_block(64);
		return row;
	}

	EngineHarness eng;
	BandDistoUnit& disto;
};

TEST_F(BandDistoUnitTest, LevelZeroLeavesTheSignalUnshaped)
{
	EXPECT_NEAR(run_sine(0.5f), 0.5 / std::sqrt(2.0), 0.005);
	EXPECT_FLOAT_EQ(disto.get_post_gain(), 1.0f);
}

TEST_F(BandDistoUnitTest, OutputRmsNeverExceedsTwo)
{
	EXPECT_NEAR(run_sine(10.0f), 2.0, 0.05);
	set(0.5, 1.0, 1.0);
	EXPECT_LE(run_sine(10.0f), 2.05);
}

TEST_F(BandDistoUnitTest, SilenceBecomesExactSilenceWithTheAntiDenormalPattern)
{
	set(0, 0.5, 0);
	run_sine(0);
	const float* row = eng.row(11);
	for (int j = 0; j < 64; ++j)
	{
		const float want = (j == 0) ? 5e-10f : (j == 16 || j == 32) ? -1e-10f : (j == 48) ? 3e-10f : 0.0f;
		ASSERT_EQ(row[j], want) << j;
	}
	EXPECT_EQ(disto.get_post_gain(), 0.0f);
}

// The gain that follows silence, or a clear, has nothing to ramp from: a
// note after a pause starts as the first note after a clear does, not faded
// in over its first sub-block.
TEST_F(BandDistoUnitTest, AfterSilenceOrAClearTheGainAppliesAtOnce)
{
	for (double level : { 0.0, 0.5 })
	{
		SCOPED_TRACE(level);
		set(0, level, 0);
		auto first_block = [&] () {
			float* row = eng.row(11);
			for (int j = 0; j < 64; ++j)
			{
				row[j] = 0.3f * float(std::sin(j * 2 * M_PI * 440 / 44100 + 0.5));
			}
			disto.tick(64);
			disto.process_block(64);
			return std::vector<float>(row, row + 64);
		};
		disto.clear_buffers();
		run_sine(0);
		ASSERT_EQ(disto.get_post_gain(), 0.0f);
		// What the silence left of the detectors goes with the band's sleep.
		disto.sleep();
		const std::vector<float> after_silence = first_block();
		disto.clear_buffers();
		const std::vector<float> after_clear = first_block();
		EXPECT_EQ(after_silence, after_clear);
		EXPECT_GT(std::fabs(after_clear[0]), 0.1f);
	}
}

// Under the threshold the unit passes its input on, and only the input's
// detector takes those blocks. Just over it the shaper is all but linear, and
// the gain from the levels all but 1 once the output's detector follows. The
// level that detector held from before (nothing after a clear, another
// stretch's level) once threw the gain 56 dB too high, or far too low, until
// it caught up.
TEST_F(BandDistoUnitTest, shaping_that_starts_after_unshaped_blocks_takes_its_gain_from_the_present_level)
{
	struct Case
	{
		const char* what;
		float before_amp;
		float amp;
	};
	const Case case_arr[] = {
		{ "after a clear", 0, 0.5f },
		{ "after a quieter shaped stretch", 0.01f, 0.5f },
		{ "after a louder shaped stretch", 2.0f, 0.05f },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		disto.clear_buffers();
		if (c.before_amp > 0)
		{
			set(0, 0.5, 0);
			run_sine(c.before_amp);
		}
		set(0, 0, 0);
		run_sine(c.amp);
		set(0, 0.006, 0);
		// Each block holds a crest of the sine, whose half period is shorter.
		for (int blk = 0; blk < 100; ++blk)
		{
			const float* row = run_sine_block(c.amp, blk);
			float peak = 0;
			for (int j = 0; j < 64; ++j)
			{
				peak = std::max(peak, std::fabs(row[j]));
			}
			ASSERT_LT(peak, 1.2f * c.amp) << "block " << blk;
			ASSERT_GT(peak, 0.8f * c.amp) << "block " << blk;
		}
	}
}

TEST_F(BandDistoUnitTest, OverdriveAtFullLevelGains64ThenSaturates)
{
	set(0, 1.0, 0);
	EXPECT_FLOAT_EQ(disto.get_level(), 1.0f);
	float buf[2] = { 1e-4f, 10.0f };
	disto.process_disto(buf, 2);
	// Within the table's own error near 0.
	EXPECT_NEAR(buf[0], 64e-4, 64e-6);
	EXPECT_NEAR(buf[1], 0.546, 0.001);
}

TEST_F(BandDistoUnitTest, TypeSelectsTheShapers)
{
	const double s = 0.060546875 / (1 + 1.0 / 256) + 0.5;
	const float x = 0.01f;
	const float odrv = float(s * BandDistoUnit::boost(float(x * std::pow(64.0, 1) / s)));
	const float pnch = float(s * BandDistoUnit::punch(float(x * 2.546479 * std::pow(16.0, 1) / s)));
	const struct { double type; float want; } table[] =
	{
		{ 0, odrv }, { 1, pnch }, { 0.5, 0.5f * (odrv + pnch) },
	};
	for (auto const& t : table)
	{
		set(t.type, 1.0, 0);
		// Twice: the first block after a change crossfades.
		float buf[1] = { x };
		disto.process_disto(buf, 1);
		buf[0] = x;
		disto.process_disto(buf, 1);
		EXPECT_NEAR(buf[0], t.want, 1e-5) << t.type;
	}
}

TEST_F(BandDistoUnitTest, ShapersMatchTheirFunctions)
{
	for (float t = -20; t <= 20; t += 0.37f)
	{
		const double b = (2 / M_PI) * std::atan(M_PI * std::clamp(t, -16.0f, 16.0f) / 2);
		// One cubic per unit: the bend near 0 costs up to 0.016.
		EXPECT_NEAR(BandDistoUnit::boost(t), b, 0.02) << t;
		EXPECT_NEAR(BandDistoUnit::punch(t), std::sin(2 * M_PI * t / 16), 2e-3) << t;
	}
	EXPECT_TRUE(std::isfinite(BandDistoUnit::punch(1e30f)));
	EXPECT_TRUE(std::isfinite(BandDistoUnit::punch(std::nanf(""))));
}

TEST_F(BandDistoUnitTest, ALevelChangeCrossfadesOverExactlyOneSubBlock)
{
	set(0, 0.2, 0);
	float before[32];
	float after[32];
	for (int j = 0; j < 32; ++j)
	{
		before[j] = after[j] = 0.3f;
	}
	disto.process_disto(before, 32);
	eng.reg.use_param(652 + 71).set_val(1.0);
	disto.tick(32);
	float mid[32];
	for (int j = 0; j < 32; ++j)
	{
		mid[j] = 0.3f;
	}
	disto.process_disto(mid, 32);
	disto.tick(32);
	disto.process_disto(after, 32);
	// From the old shaping at the start to the new one at the end.
	EXPECT_NEAR(mid[0], before[0], 1e-6);
	EXPECT_NEAR(mid[31], before[0] + (after[0] - before[0]) * 31 / 32, 1e-5);
	EXPECT_NEAR(after[31], after[0], 1e-7);
}

}  // namespace

// The offsets of 5e-10 that the engine leaves in its buses at the edge of
// each sub-block (where they fall depends on the host's blocks) change the
// unshaped output no more than they change the input. The 10 Hz high-pass
// turned them into changes of 1e-4 when it ran in single precision.
TEST(BandDistoUnitPrecision, tiny_offsets_at_the_block_edges_stay_tiny)
{
	auto take = [] (bool offset_flag) {
		EngineHarness eng;
		BandDistoUnit& disto = eng.fx.use_band(0).use_disto_unit();
		float* row = eng.row(11);
		std::vector<float> out;
		for (int blk = 0; blk < 1000; ++blk)
		{
			for (int j = 0; j < 64; ++j)
			{
				const double t = double(blk * 64 + j) / 44100;
				row[j] = float(0.24 * std::tanh(3 * std::sin(2 * M_PI * 130 * t) + 0.7));
			}
			if (offset_flag)
			{
				row[0] += 5e-10f;
			}
			disto.tick(64);
			disto.process_block(64);
			out.insert(out.end(), row, row + 64);
		}
		return out;
	};
	const std::vector<float> a = take(false);
	const std::vector<float> b = take(true);
	double d = 0;
	double p = 0;
	for (size_t i = 0; i < a.size(); ++i)
	{
		d = std::max(d, double(std::fabs(a[i] - b[i])));
		p = std::max(p, double(std::fabs(a[i])));
	}
	EXPECT_GT(p, 0.2);
	EXPECT_LT(d, 1e-7);
}

// A band driven past its limit, shaped or not, gives the same samples
// however the host's blocks cut the cells of the grid: the limit holds the
// gain at every sample, from the level there. Taken at each block's end, it
// moved a loud chord's band by a twentieth of its level at blocks of 17.
// Struck past the limit out of silence, the unshaped band's gain came from
// the level where the first block ended.
TEST(BandDistoUnitLimit, a_band_past_its_limit_sounds_the_same_however_the_cells_are_cut)
{
	auto take = [] (double level, bool struck_flag, std::vector<long> const& part_arr) {
		EngineHarness eng;
		BandDistoUnit& disto = eng.fx.use_band(0).use_disto_unit();
		disto.use_level_param().set_inertia_time(0);
		eng.reg.use_param(652 + 71).set_val(level);
		SubBlockSpan& span = eng.buf.use_span();
		float* row = eng.row(11);
		std::vector<float> out;
		long pos = 0;
		for (int cell = 0; cell < 300; ++cell)
		{
			span.start(64, 64);
			for (size_t p = 0; p < part_arr.size(); ++p)
			{
				const long len = part_arr[p];
				for (long j = 0; j < len; ++j, ++pos)
				{
					// A chord's beat swelling past the limit and back, or
					// struck past it on the first sample and dying away.
					const double t = double(pos) / 44100;
					const double amp = struck_flag ? 12 * std::exp(-t / 0.1)
						: 6 * std::sin(M_PI * t / 0.435) * (1 + 0.5 * std::sin(2 * M_PI * 7 * t));
					row[j] = float(amp * std::sin(2 * M_PI * 110 * t));
				}
				if (p == 0)
				{
					disto.tick(64);
				}
				else
				{
					span.go_on();
					disto.begin_part();
				}
				disto.process_block(len);
				span.advance(len);
				out.insert(out.end(), row, row + len);
			}
		}
		return out;
	};
	struct Case
	{
		double _level;
		bool _struck_flag;
	};
	for (Case const& c : { Case { 0.0, false }, Case { 0.5, false }, Case { 0.0, true }, Case { 0.5, true } })
	{
		const double level = c._level;
		const std::vector<float> ref = take(level, c._struck_flag, { 64 });
		double peak = 0;
		for (float x : ref)
		{
			peak = std::max(peak, double(std::fabs(x)));
		}
		EXPECT_GT(peak, 2.0) << level << (c._struck_flag ? ", struck" : "");
		const std::vector<long> cut_arr[] = { { 17, 47 }, { 1, 62, 1 }, { 5, 9, 13, 37 } };
		for (std::vector<long> const& cut : cut_arr)
		{
			const std::vector<float> got = take(level, c._struck_flag, cut);
			ASSERT_EQ(got.size(), ref.size());
			double d = 0;
			for (size_t i = 0; i < ref.size(); ++i)
			{
				d = std::max(d, double(std::fabs(got[i] - ref[i])));
			}
			EXPECT_LT(d, peak * 3e-5) << "level " << level << (c._struck_flag ? ", struck" : "") << ", first part " << cut[0];
		}
	}
}

// A band woken out of silence by a setting change, its input only the buses'
// offsets of 1e-10, keeps its gain shut: the block that finds no sample
// opening it leaves the same samples and the same state as the block run
// sample by sample, whatever shaper runs, whether a crossfade runs over the
// silence and however the host's blocks cut the cells. The sound after the
// silence shows the state.
TEST(BandDistoUnitShut, a_shut_opening_leaves_the_bits_of_the_sample_by_sample_path)
{
	struct Case
	{
		double _type_from;
		double _type_to;
		double _level_from;
		double _level_to;
		float _inertia;
		std::vector<long> _part_arr;
	};
	auto take = [] (Case const& c, bool shut_flag) {
		EngineHarness eng;
		BandDistoUnit& disto = eng.fx.use_band(0).use_disto_unit();
		disto.allow_shut_opening(shut_flag);
		for (auto* p : { &disto.use_type_param(), &disto.use_level_param(), &disto.use_density_param() })
		{
			p->set_inertia_time(c._inertia);
		}
		eng.reg.use_param(652 + 57).set_val(c._type_from);
		eng.reg.use_param(652 + 71).set_val(c._level_from);
		disto.clear_buffers();
		SubBlockSpan& span = eng.buf.use_span();
		float* row = eng.row(11);
		std::vector<float> out;
		long pos = 0;
		for (int cell = 0; cell < 120; ++cell)
		{
			if (cell == 20)
			{
				eng.reg.use_param(652 + 57).set_val(c._type_to);
				eng.reg.use_param(652 + 71).set_val(c._level_to);
			}
			span.start(64, 64);
			for (size_t p = 0; p < c._part_arr.size(); ++p)
			{
				const long len = c._part_arr[p];
				for (long j = 0; j < len; ++j, ++pos)
				{
					const long k = pos % 64;
					const float offset = (k == 0) ? 5e-10f : (k == 16 || k == 32) ? -1e-10f : (k == 48) ? 3e-10f : 0.0f;
					const double t = double(pos) / 44100;
					row[j] = (cell < 100) ? offset : float(0.4 * std::sin(2 * M_PI * 220 * t));
				}
				if (p == 0)
				{
					disto.tick(64);
				}
				else
				{
					span.go_on();
					disto.begin_part();
				}
				disto.process_block(len);
				span.advance(len);
				out.insert(out.end(), row, row + len);
			}
			out.push_back(disto.get_post_gain());
		}
		return out;
	};
	const Case case_arr[] = {
		{ 0, 0, 0.5, 0.5, 0, { 64 } },
		{ 0, 0, 0.2, 0.9, 0, { 64 } },
		{ 0, 0, 0.2, 0.9, 0.05f, { 64 } },
		{ 1, 1, 0.3, 0.7, 0.05f, { 64 } },
		{ 0, 1, 0.5, 0.5, 0.05f, { 64 } },
		{ 0.3, 0.6, 0.4, 1.0, 0.05f, { 64 } },
		{ 0, 1, 0.2, 0.8, 0, { 17, 47 } },
		{ 0.5, 0.5, 0.6, 0.3, 0.05f, { 5, 9, 13, 37 } },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(testing::Message() << "type " << c._type_from << " to " << c._type_to << ", level "
			<< c._level_from << " to " << c._level_to << ", inertia " << c._inertia << ", first part " << c._part_arr[0]);
		const std::vector<float> ref = take(c, false);
		const std::vector<float> got = take(c, true);
		ASSERT_EQ(got.size(), ref.size());
		double peak = 0;
		for (size_t i = 0; i < ref.size(); ++i)
		{
			ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(ref[i])) << i;
			peak = std::max(peak, double(std::fabs(ref[i])));
		}
		EXPECT_GT(peak, 0.1);
	}
}
