// The 4 x 4 gain matrix from the voice buses to the band inputs.
#include "synth/params/ParamMatrixMixGain.h"

#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using plx_test::EngineHarness;

class MixStageTest : public ::testing::Test
{
protected:
	// Bus k carries the constant k + 1.
	void fill_buses()
	{
		for (int k = 0; k < 4; ++k)
		{
			std::fill(eng.row(3 + k), eng.row(3 + k) + 128, float(k + 1));
		}
	}

	// Band input sample without the anti-denormal offsets.
	float band(int k, int j) { return eng.row(7 + k)[j]; }

	void set_gain(int bus, int band, double gain)
	{
		eng.reg.use_param(406 + 14 * (4 * bus + band)).set_val(ParamMatrixMixGain::conv_gain_to_pos(gain));
	}

	EngineHarness eng;
};

// Nothing sounds after a clear: the gains hold from its first block.
TEST(MixStageStartTest, DefaultsSendEachBusToItsBandFromTheFirstBlock)
{
	EngineHarness eng(44100, false);
	// The first clear.
	eng.mix.set_sample_freq(44100);
	auto fill_buses = [&eng] ()
	{
		for (int k = 0; k < 4; ++k)
		{
			std::fill(eng.row(3 + k), eng.row(3 + k) + 128, float(k + 1));
		}
	};
	auto band = [&eng] (int k, int j) { return eng.row(7 + k)[j]; };
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		for (int j = 1; j < 64; ++j)
		{
			if (j % 16 == 0)
			{
				continue;
			}
			ASSERT_NEAR(band(k, j), 0.25f * (k + 1), 1e-6) << k << " " << j;
		}
	}
	EXPECT_FALSE(eng.mix.is_fading());
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(band(k, 5), 0.25f * (k + 1), 1e-6);
		EXPECT_NEAR(eng.mix.get_gain(k, k), 0.25, 1e-6);
		EXPECT_EQ(eng.mix.get_gain(k, (k + 1) % 4), 0.0);
	}
}

TEST_F(MixStageTest, AChangeDuringAFadeWaitsForItsEnd)
{
	fill_buses();
	eng.run_mix(64);
	set_gain(0, 1, 1.0);
	fill_buses();
	eng.run_mix(32);
	EXPECT_TRUE(eng.mix.is_fading());
	set_gain(0, 1, 0.5);
	fill_buses();
	eng.run_mix(32);
	// The first fade (to 1) has run its 64 samples.
	EXPECT_NEAR(band(1, 31), 2 * 0.25f + 1.0f * 63 / 64, 1e-5);
	fill_buses();
	eng.run_mix(64);
	EXPECT_NEAR(band(1, 63), 2 * 0.25f + 1.0f + (0.5f - 1.0f) * 63 / 64, 1e-5);
	EXPECT_NEAR(eng.mix.get_gain(0, 1), 0.5, 1e-6);
}

TEST_F(MixStageTest, SubAndRmStayInUseUntilTheirFadeOutEnds)
{
	fill_buses();
	eng.run_mix(64);
	EXPECT_TRUE(eng.mix.is_using_sub());
	set_gain(2, 2, 0);
	set_gain(3, 3, 0);
	fill_buses();
	eng.mix.process_block_pre(32);
	EXPECT_TRUE(eng.mix.is_using_sub());
	eng.mix.process_block(32);
	eng.mix.process_block_pre(32);
	EXPECT_TRUE(eng.mix.is_using_sub());
	eng.mix.process_block(32);
	EXPECT_FALSE(eng.mix.is_using_sub());
	// Their buses are not read any more.
	std::fill(eng.row(5), eng.row(5) + 64, NAN);
	std::fill(eng.row(6), eng.row(6) + 64, NAN);
	eng.mix.activate_rms_detection(false);
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_TRUE(std::isfinite(band(k, 10))) << k;
	}
}

TEST_F(MixStageTest, AntiDenormalOffsetsOfAShortBlockLandOnSampleZero)
{
	eng.run_mix(64);
	eng.clear_rows();
	eng.run_mix(3);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_FLOAT_EQ(band(k, 0), 7e-10f - 2e-10f + 1e-10f - 3e-10f);
		EXPECT_EQ(band(k, 1), 0.0f);
	}
	eng.clear_rows();
	eng.run_mix(64);
	EXPECT_FLOAT_EQ(band(2, 0), 7e-10f);
	EXPECT_FLOAT_EQ(band(2, 16), -2e-10f);
	EXPECT_FLOAT_EQ(band(2, 32), 1e-10f);
	EXPECT_FLOAT_EQ(band(2, 48), -3e-10f);
}

TEST_F(MixStageTest, MetersReadTheBusesBeforeTheGainsAndZeroWhileOff)
{
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(eng.mix.get_rms_val_input(k), 0.0f);
	}
	eng.mix.activate_rms_detection(true);
	for (int i = 0; i < 100; ++i)
	{
		fill_buses();
		eng.run_mix(64);
	}
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(eng.mix.get_rms_val_input(k), k + 1, 0.02 * (k + 1));
	}
	eng.mix.clear_buffers();
	EXPECT_EQ(eng.mix.get_rms_val_input(0), 0.0f);
}

// Silent buses carry the voices' offsets against denormals: the meters fall
// back to an exact zero over them, and the next sound shows in its first block.
TEST_F(MixStageTest, MetersRestAtZeroOverTheOffsetsOfSilentBusesAndShowTheNextSoundAtOnce)
{
	eng.mix.activate_rms_detection(true);
	auto run = [this] (int nbr_blk, float x)
	{
		for (int i = 0; i < nbr_blk; ++i)
		{
			for (int k = 0; k < 4; ++k)
			{
				std::fill(eng.row(3 + k), eng.row(3 + k) + 64, x);
				eng.row(3 + k)[0] += 5e-10f;
				eng.row(3 + k)[32] += -1e-10f;
			}
			eng.run_mix(64);
		}
	};
	run(100, 0.5f);
	ASSERT_GT(eng.mix.get_rms_val_input(0), 0.4f);
	// The release is 0.25 s: -160 dB within 5 s.
	run(44100 * 6 / 64, 0.0f);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(eng.mix.get_rms_val_input(k), 0.0f) << k;
	}
	run(1, 0.001f);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_GT(eng.mix.get_rms_val_input(k), 0.0005f) << k;
	}
}

}  // namespace
