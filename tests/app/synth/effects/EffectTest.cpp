// The effect section as a whole: bands into the output, master volume with
// its fade, limiter, clip flag and peak meters.
#include "jx_lib/ParamMasterVol.h"

#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using plx_test::EngineHarness;

// Band 1 fully dry and centred, fed a constant; the other bands silent.
class EffectTest : public ::testing::Test
{
protected:
	EffectTest()
	{
		eng.reg.use_param(652 + 99).set_val(0.0);
		eng.reg.use_param(652 + 127).set_val(0.0);
		eng.fx.clear_buffers();
	}

	// Runs len samples of band 1's input at x; answers the left output.
	const float* run(long len, float x = 1.0f, bool stereo = true)
	{
		eng.clear_rows();
		std::fill(eng.row(7), eng.row(7) + len, x);
		if (stereo)
		{
			eng.fx.process_block_stereo(len);
		}
		else
		{
			eng.fx.process_block_mono(len);
		}
		return eng.row(0);
	}

	EngineHarness eng;
};

// A clear silences the voices: nothing would fade but a note that starts
// right after it, which then sounds as it does later.
TEST_F(EffectTest, AfterAClearTheOutputTakesItsGainAtOnce)
{
	for (int blk = 0; blk < 2; ++blk)
	{
		const float* out = run(64);
		for (int j = 0; j < 64; ++j)
		{
			ASSERT_NEAR(out[j], 0.25, 1e-6) << blk << " " << j;
			ASSERT_EQ(eng.row(1)[j], out[j]);
		}
	}
	EXPECT_FLOAT_EQ(eng.fx.get_vol_target(), 0.25f);
}

TEST_F(EffectTest, AVolumeChangeDuringTheFadeIsTakenAfterIt)
{
	run(64);
	eng.fx.use_master_vol_param().set_val(1.0);
	// The volume fades from a quarter to a half over 256 samples.
	const float* out = run(64);
	EXPECT_NEAR(out[0], 0.25f, 1e-6);
	EXPECT_NEAR(out[10], 0.25f + 0.25f * 10 / 256, 1e-6);
	run(36);
	eng.fx.use_master_vol_param().set_val(0.5);
	// 156 samples left of the first fade: still rising.
	out = run(64);
	EXPECT_NEAR(out[63], 0.25f + 0.25f * 163 / 256, 1e-6);
	run(64);
	out = run(28);
	EXPECT_NEAR(out[27], 0.25f + 0.25f * 255 / 256, 1e-6);
	// Then the change that waited: back down to a quarter.
	out = run(64);
	EXPECT_NEAR(out[0], 0.5f, 1e-6);
	EXPECT_NEAR(out[10], 0.5f - 0.25f * 10 / 256, 1e-6);
	for (int i = 0; i < 4; ++i)
	{
		out = run(64);
	}
	EXPECT_NEAR(out[63], 0.25f, 1e-6);
}

TEST_F(EffectTest, MonoPeaksAreEqualAndStereoFollowsEachChannel)
{
	eng.fx.activate_signal_detection(true);
	for (int i = 0; i < 10; ++i)
	{
		run(64, 1.0f, false);
	}
	EXPECT_GT(eng.fx.get_peak_out_val(0), 0.2f);
	EXPECT_EQ(eng.fx.get_peak_out_val(0), eng.fx.get_peak_out_val(1));
	eng.reg.use_param(652 + 127).set_val(-1.0);
	for (int i = 0; i < 400; ++i)
	{
		run(64);
	}
	EXPECT_NEAR(eng.fx.get_peak_out_val(0), 0.5f, 0.01f);
	EXPECT_LT(eng.fx.get_peak_out_val(1), 0.01f);
	EXPECT_GT(eng.fx.get_rms_band_val_output(0), 0.9f);
	EXPECT_GT(eng.fx.get_rms_band_val_input(0), 0.9f);
	eng.fx.activate_signal_detection(false);
	run(64);
	EXPECT_EQ(eng.fx.get_rms_band_val_input(0), 0.0f);
}

TEST_F(EffectTest, TheClipFlagStaysUntilTheEditorClearsIt)
{
	eng.fx.use_clip_detector().activate_detection(true);
	for (int i = 0; i < 6; ++i)
	{
		run(64, 1.0f);
	}
	EXPECT_FALSE(eng.fx.use_clip_detector().is_clipping());
	run(64, 8.0f);
	for (int i = 0; i < 6; ++i)
	{
		run(64, 0.0f);
	}
	EXPECT_TRUE(eng.fx.use_clip_detector().is_clipping());
	EXPECT_TRUE(eng.fx.use_clip_detector().clear_state());
	EXPECT_FALSE(eng.fx.use_clip_detector().is_clipping());
}

TEST_F(EffectTest, TheLimiterHoldsALoudOutput)
{
	eng.reg.use_param(631).set_val(1.0);
	float peak = 0;
	for (int i = 0; i < 2000; ++i)
	{
		const float* out = run(64, 4.0f);
		peak = out[63];
	}
	EXPECT_NEAR(peak, 0.354f, 0.02f);
}

// Under -1 dBFS, where the output's peak guard leaves every sample as it is.
TEST_F(EffectTest, PanAndGainSpreadABandLinearly)
{
	const struct { double gain, pan; float l, r; } table[] =
	{
		{ 1, -1, 0.5f, 0 }, { 1, 0, 0.25f, 0.25f }, { 1, 0.4, 0.15f, 0.35f }, { 2, -0.4, 0.7f, 0.3f },
	};
	eng.fx.use_master_vol_param().set_val(0.5);
	eng.fx.use_hidden_vol_param().set_val(0.5);
	for (auto const& t : table)
	{
		eng.reg.use_param(652 + 113).set_val(t.gain);
		eng.reg.use_param(652 + 127).set_val(t.pan);
		for (int i = 0; i < 10; ++i)
		{
			run(64);
		}
		EXPECT_NEAR(eng.row(0)[63], t.l, 1e-5) << t.gain << " " << t.pan;
		EXPECT_NEAR(eng.row(1)[63], t.r, 1e-5) << t.gain << " " << t.pan;
	}
}

// Over -1 dBFS the guard bends the output under full scale; the meters and
// the clip flag still show what reached it.
TEST_F(EffectTest, NoOutputSampleLeavesOverFullScaleButTheMetersShowIt)
{
	eng.fx.activate_signal_detection(true);
	eng.fx.use_clip_detector().activate_detection(true);
	eng.fx.use_master_vol_param().set_val(8.0);
	float peak = 0;
	for (int i = 0; i < 20; ++i)
	{
		run(64, 4.0f);
		for (int chn = 0; chn < 2; ++chn)
		{
			for (int j = 0; j < 64; ++j)
			{
				peak = std::max(peak, std::fabs(eng.row(chn)[j]));
			}
		}
	}
	EXPECT_LE(peak, 1.0f);
	EXPECT_GT(peak, 0.95f);
	EXPECT_TRUE(eng.fx.use_clip_detector().is_clipping());
	EXPECT_GT(eng.fx.get_peak_out_val(0), 2.0f);
}

TEST_F(EffectTest, DryWetBlendsWorkAndInputWithTheAddedInput)
{
	BandDryWetUnit& dw = eng.fx.use_band(0).use_dry_wet_unit();
	EXPECT_FALSE(dw.need_band_processing());
	// Band 2 in series after band 1: input 8 plus added input 11, work 12.
	eng.reg.use_param(650).set_val(1.0);
	eng.fx.use_path_stage().update_params(false);
	BandDryWetUnit& dw2 = eng.fx.use_band(1).use_dry_wet_unit();
	const struct { float wet; float want; } table[] = { { 1, 4 }, { 0, 3 }, { 0.25f, 0.25f * 4 + 0.75f * 3 } };
	for (auto const& t : table)
	{
		std::fill(eng.row(8), eng.row(8) + 64, 1.0f);
		std::fill(eng.row(11), eng.row(11) + 64, 2.0f);
		std::fill(eng.row(12), eng.row(12) + 64, 4.0f);
		dw2.tick(64);
		dw2.process_block_cv(64, t.wet);
		EXPECT_FLOAT_EQ(eng.row(12)[5], t.want) << t.wet;
	}
	// The fade-in that followed the clear, then a change: each fades
	// linearly over 256 samples.
	for (int blk = 0; blk < 4; ++blk)
	{
		dw2.tick(64);
		dw2.process_block(64);
	}
	EXPECT_EQ(dw2.get_fade_cnt(), 0);
	eng.reg.use_param(793 + 99).set_val(0.0);
	long t = 0;
	for (int blk = 0; blk < 6; ++blk)
	{
		std::fill(eng.row(8), eng.row(8) + 64, 0.0f);
		std::fill(eng.row(11), eng.row(11) + 64, 0.0f);
		std::fill(eng.row(12), eng.row(12) + 64, 1.0f);
		dw2.tick(64);
		dw2.process_block(64);
		for (int j = 0; j < 64; ++j, ++t)
		{
			const float w = (t < 256) ? 1 - t / 256.0f : 0.0f;
			ASSERT_NEAR(eng.row(12)[j], w, 1e-6) << t;
		}
	}
	EXPECT_FALSE(dw2.need_band_processing());
	EXPECT_FALSE(dw.need_band_processing());
}

}  // namespace
