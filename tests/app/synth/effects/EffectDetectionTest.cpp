// The band level detectors as the editor switches them, in both editions: the
// first edition's switch drives each band's input and output detectors, the
// second edition's the output detectors only.
#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{

using plx_test::EngineHarness;

constexpr int NBR_BANDS = Effect::NBR_BANDS;

// Every band fully dry and centred; band b is fed the constant level[b].
class EffectDetectionTest : public ::testing::TestWithParam<bool>
{
protected:
	EffectDetectionTest()
	:	eng(44100, true, GetParam())
	{
		for (int b = 0; b < NBR_BANDS; ++b)
		{
			eng.reg.use_param(652 + 141 * b + 99).set_val(0.0);
			eng.reg.use_param(652 + 141 * b + 127).set_val(0.0);
		}
		eng.fx.clear_buffers();
	}

	bool band_input() const { return GetParam(); }

	void run(int nbr_blk, float const (&level)[NBR_BANDS])
	{
		for (int i = 0; i < nbr_blk; ++i)
		{
			eng.clear_rows();
			for (int b = 0; b < NBR_BANDS; ++b)
			{
				std::fill(eng.row(7 + b), eng.row(7 + b) + 64, level[b]);
			}
			eng.run_fx(64);
		}
	}

	void run(int nbr_blk, float x = 1.0f) { run(nbr_blk, { x, x, x, x }); }

	EngineHarness eng;
};

TEST_P(EffectDetectionTest, every_detector_is_off_and_silent_until_switched_on)
{
	run(50);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_EQ(eng.fx.get_rms_band_val_input(b), 0.0f) << b;
		EXPECT_EQ(eng.fx.get_rms_band_val_output(b), 0.0f) << b;
	}
}

TEST_P(EffectDetectionTest, the_switch_drives_the_output_detectors_and_the_input_ones_by_edition)
{
	eng.fx.activate_signal_detection(true);
	run(50);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_GT(eng.fx.get_rms_band_val_output(b), 0.9f) << b;
		if (band_input())
		{
			EXPECT_GT(eng.fx.get_rms_band_val_input(b), 0.9f) << b;
		}
		else
		{
			EXPECT_EQ(eng.fx.get_rms_band_val_input(b), 0.0f) << b;
		}
	}
	eng.fx.activate_signal_detection(false);
	run(1);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_EQ(eng.fx.get_rms_band_val_input(b), 0.0f) << b;
		EXPECT_EQ(eng.fx.get_rms_band_val_output(b), 0.0f) << b;
	}
}

TEST_P(EffectDetectionTest, one_band_switched_on_leaves_the_others_off)
{
	eng.fx.use_band(2).activate_rms_detection(true);
	run(50);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		const bool on = (b == 2);
		EXPECT_EQ(eng.fx.get_rms_band_val_output(b) > 0.9f, on) << b;
		EXPECT_EQ(eng.fx.get_rms_band_val_input(b) > 0.9f, on && band_input()) << b;
	}
}

TEST_P(EffectDetectionTest, the_output_detector_follows_each_bands_own_level)
{
	eng.fx.activate_signal_detection(true);
	run(200, { 0.25f, 0.5f, 0.0f, 1.0f });
	const float ref = eng.fx.get_rms_band_val_output(3);
	ASSERT_GT(ref, 0.9f);
	EXPECT_NEAR(eng.fx.get_rms_band_val_output(0), ref * 0.25f, ref * 0.01f);
	EXPECT_NEAR(eng.fx.get_rms_band_val_output(1), ref * 0.5f, ref * 0.01f);
	EXPECT_EQ(eng.fx.get_rms_band_val_output(2), 0.0f);
	// The level rises within a few blocks; it falls back slowly, the meter's
	// release.
	run(50, { 1.0f, 0.5f, 1.0f, 0.0f });
	EXPECT_NEAR(eng.fx.get_rms_band_val_output(0), ref, ref * 0.01f);
	EXPECT_NEAR(eng.fx.get_rms_band_val_output(1), ref * 0.5f, ref * 0.01f);
	EXPECT_NEAR(eng.fx.get_rms_band_val_output(2), ref, ref * 0.01f);
	EXPECT_GT(eng.fx.get_rms_band_val_output(3), 0.5f * ref);
	run(700, { 1.0f, 0.5f, 1.0f, 0.0f });
	EXPECT_LT(eng.fx.get_rms_band_val_output(3), 0.05f * ref);
}

// In a silence after a sound every meter comes to an exact zero, where it
// stays; the next sound shows in its first block.
TEST_P(EffectDetectionTest, the_meters_fall_back_to_zero_and_show_the_next_sound_at_once)
{
	eng.fx.activate_signal_detection(true);
	eng.fx.use_clip_detector().activate_detection(true);
	run(50, 0.5f);
	ASSERT_GT(eng.fx.get_peak_out_val(0), 0.0f);
	// The releases are 0.25 s: -160 dB within 5 s.
	run(44100 * 6 / 64, 0.0f);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_EQ(eng.fx.get_rms_band_val_output(b), 0.0f) << b;
		EXPECT_EQ(eng.fx.get_rms_band_val_input(b), 0.0f) << b;
	}
	EXPECT_EQ(eng.fx.get_peak_out_val(0), 0.0f);
	EXPECT_EQ(eng.fx.get_peak_out_val(1), 0.0f);
	run(1, 0.01f);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_GT(eng.fx.get_rms_band_val_output(b), 0.0f) << b;
		EXPECT_EQ(eng.fx.get_rms_band_val_input(b) > 0.0f, band_input()) << b;
	}
	EXPECT_GT(eng.fx.get_peak_out_val(0), 0.0f);
	EXPECT_GT(eng.fx.get_peak_out_val(1), 0.0f);
	EXPECT_FALSE(eng.fx.use_clip_detector().is_clipping());
	run(1, 4.0f);
	EXPECT_TRUE(eng.fx.use_clip_detector().is_clipping());
}

// The editor switches and reads while the audio thread renders; run under
// ThreadSanitizer by scripts/tsan.sh.
TEST_P(EffectDetectionTest, switching_on_the_editor_thread_meets_the_audio_thread_without_locks)
{
	std::atomic<bool> stop { false };
	std::atomic<int> nbr_switch { 0 };
	std::thread editor([&] ()
	{
		float sink = 0;
		for (int i = 0; ! stop.load(std::memory_order_relaxed); ++i)
		{
			const bool on = (i % 2) == 0;
			if ((i & 4) == 0)
			{
				eng.fx.activate_signal_detection(on);
			}
			else
			{
				eng.fx.use_band(i & 3).activate_rms_detection(on);
			}
			sink += eng.fx.get_rms_band_val_input(i & 3) + eng.fx.get_rms_band_val_output(i & 3);
			nbr_switch.fetch_add(1, std::memory_order_relaxed);
		}
		EXPECT_TRUE(std::isfinite(sink));
	});
	for (int blk = 0; blk < 2000 || nbr_switch.load(std::memory_order_relaxed) < 100; ++blk)
	{
		run(1, 0.5f * float(std::sin(blk * 0.05)));
		if (! band_input())
		{
			ASSERT_EQ(eng.fx.get_rms_band_val_input(blk & 3), 0.0f);
		}
	}
	stop.store(true);
	editor.join();
	// Whatever the last switch, a final off leaves every detector silent.
	eng.fx.activate_signal_detection(false);
	run(1);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		EXPECT_EQ(eng.fx.get_rms_band_val_output(b), 0.0f) << b;
	}
}

INSTANTIATE_TEST_SUITE_P(Editions, EffectDetectionTest, ::testing::Values(true, false),
	[] (::testing::TestParamInfo<bool> const& info) { return info.param ? "first" : "compact"; });

}  // namespace
