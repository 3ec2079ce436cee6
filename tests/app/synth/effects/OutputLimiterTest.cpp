// The output limiter's law and its stereo linking, and the level meter.
#include "synth/effects/OutputLimiter.h"
#include "synth/effects/VuRmsDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

TEST(OutputLimiterTest, AmountGivesLevelAndAnalysisTime)
{
	const struct { float amount; float level; float time; } table[] =
	{
		{ 1.0f, 0.35355f, 0.02f },
		{ 0.5f, 0.70711f, 0.52f },
		{ 0.01f, 5.36f, 0.99f },
	};
	for (auto const& t : table)
	{
		SCOPED_TRACE(t.amount);
		EXPECT_NEAR(OutputLimiter::compute_level(t.amount), t.level, t.level * 0.01);
		EXPECT_NEAR(OutputLimiter::compute_analysis_time(t.amount), t.time, 0.01);
		OutputLimiter lim;
		lim.set_amount(t.amount);
		EXPECT_TRUE(lim.is_active());
		const float lvl = OutputLimiter::compute_level(t.amount);
		EXPECT_FLOAT_EQ(lim.use_limiter().get_threshold(), lvl * lvl);
	}
	// Whole exponents are exact.
	EXPECT_EQ(OutputLimiter::compute_level(1.0f), std::ldexp(1.0f + 0.5f * (0.5f / 3 + 2.0f / 3), -2));
}

// Runs a sine of amplitude amp on the left and amp_r x amp on the right;
// answers the output RMS of the last half second, left and right.
std::pair<double, double> run(OutputLimiter& lim, float amp, float amp_r)
{
	std::vector<float> l(64);
	std::vector<float> r(64);
	double sl = 0;
	double sr = 0;
	long n = 0;
	const int nbr_blk = 44100 * 2 / 64;
	for (int blk = 0; blk < nbr_blk; ++blk)
	{
		for (int j = 0; j < 64; ++j)
		{
			const float x = amp * float(std::sin((blk * 64 + j) * 2 * M_PI * 1000 / 44100));
			l[j] = x;
			r[j] = x * amp_r;
		}
		lim.process_block_stereo(l.data(), r.data(), 64);
		if (blk >= nbr_blk * 3 / 4)
		{
			for (int j = 0; j < 64; ++j, ++n)
			{
				sl += double(l[j]) * l[j];
				sr += double(r[j]) * r[j];
			}
		}
	}
	return { std::sqrt(sl / n), std::sqrt(sr / n) };
}

TEST(OutputLimiterTest, FullScaleSineAtFullAmountIsHeldAtTheLevel)
{
	OutputLimiter lim;
	lim.set_sample_freq(44100);
	lim.set_amount(1.0f);
	const auto rms = run(lim, 1.0f, 1.0f);
	EXPECT_NEAR(rms.first, 0.354, 0.02);
	EXPECT_NEAR(rms.second, rms.first, 1e-9);
}

TEST(OutputLimiterTest, BothChannelsTakeTheLouderOnesGain)
{
	OutputLimiter lim;
	lim.set_sample_freq(44100);
	lim.set_amount(1.0f);
	const auto rms = run(lim, 1.0f, 0.1f);
	EXPECT_NEAR(rms.second / rms.first, 0.1, 1e-4);
	EXPECT_LT(rms.first, 0.4);
}

TEST(OutputLimiterTest, BelowOnePercentTheOutputIsUntouched)
{
	for (float a : { 0.0f, 0.009f })
	{
		OutputLimiter lim;
		lim.set_sample_freq(44100);
		lim.set_amount(a);
		EXPECT_FALSE(lim.is_active());
		const auto rms = run(lim, 1.0f, 1.0f);
		EXPECT_NEAR(rms.first, std::sqrt(0.5), 1e-3);
	}
}

TEST(VuRmsDetectorTest, ReadsZeroWhileOffAndTheHeldRmsWhileOn)
{
	VuRmsDetector vu;
	vu.set_sample_freq(44100);
	vu.set_analysis_time(250);
	std::vector<float> buf(64, 0.5f);
	vu.process(buf.data(), 64);
	EXPECT_EQ(vu.get_val(), 0.0f);
	vu.activate_rms_detection(true);
	for (int i = 0; i < 200; ++i)
	{
		vu.process(buf.data(), 64);
	}
	EXPECT_NEAR(vu.get_val(), 0.5f, 0.01f);
	vu.activate_rms_detection(false);
	vu.process(buf.data(), 64);
	EXPECT_EQ(vu.get_val(), 0.0f);
}

// A block given again as the same samples reads as it would analysed: at
// rest on quiet offsets, decaying after sound, switched off and on between.
TEST(VuRmsDetectorTest, TheSameBlockAgainReadsAsAnalysed)
{
	std::vector<float> quiet(64);
	for (size_t i = 0; i < quiet.size(); ++i)
	{
		quiet[i] = (i % 32 == 0) ? 5e-10f : 0.0f;
	}
	const std::vector<float> loud(64, 0.25f);
	// Each step: the block, how many times in a row, the switch.
	const struct { std::vector<float> const* block; int nbr; bool on; } steps[] =
	{
		{ &quiet, 5, true }, { &loud, 3, true }, { &quiet, 400, true }, { &quiet, 3, false },
		{ &quiet, 3, true }, { &loud, 1, false }, { &quiet, 2, false }, { &quiet, 4, true },
		{ &loud, 1, false }, { &loud, 3, true }, { &quiet, 40, true },
	};
	VuRmsDetector ref;
	VuRmsDetector got;
	for (VuRmsDetector* vu : { &ref, &got })
	{
		vu->set_sample_freq(44100);
		vu->set_analysis_time(250);
	}
	std::vector<float> const* last = nullptr;
	int n = 0;
	for (auto const& s : steps)
	{
		ref.activate_rms_detection(s.on);
		got.activate_rms_detection(s.on);
		for (int k = 0; k < s.nbr; ++k, ++n)
		{
			ref.process(s.block->data(), 64);
			if (s.block == last)
			{
				got.process_again(s.block->data(), 64);
			}
			else
			{
				got.process(s.block->data(), 64);
			}
			last = s.block;
			ASSERT_EQ(got.get_val(), ref.get_val()) << n;
		}
	}
	EXPECT_GT(ref.get_val(), 0.0f);
}

}  // namespace
