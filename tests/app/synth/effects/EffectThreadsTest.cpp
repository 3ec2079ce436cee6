// The editor's side of the effect path on its own thread while the audio
// thread renders: meters switched and read, parameters changed, the clip
// flag cleared. Run under ThreadSanitizer by scripts/tsan.sh.
#include "jx_lib/ParamMasterVol.h"

#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

namespace
{

TEST(EffectThreadsTest, EditorAndHostChangesMeetTheAudioThreadWithoutLocks)
{
	plx_test::EngineHarness eng;
	std::atomic<bool> stop { false };
	std::thread editor([&] ()
	{
		int i = 0;
		float sink = 0;
		while (! stop.load())
		{
			const bool on = (i % 2) == 0;
			eng.fx.activate_signal_detection(on);
			eng.mix.activate_rms_detection(on);
			eng.fx.use_clip_detector().activate_detection(on);
			sink += eng.fx.get_peak_out_val(i & 1) + eng.fx.get_rms_band_val_input(i & 3)
				+ eng.fx.get_rms_band_val_output(i & 3) + eng.mix.get_rms_val_input(i & 3);
			eng.fx.use_clip_detector().clear_state();
			// Host automation of a gain, a delay, a routing switch and the volume.
			eng.reg.use_param(406 + 14 * (i & 15)).set_norm_val(float(i % 7) / 7);
			eng.reg.use_param(652 + 141 * (i & 3)).set_val(0.01 * (i % 5));
			eng.reg.use_param(649 + (i % 3)).set_val(double(i & 1));
			eng.fx.use_master_vol_param().set_val(0.5 + 0.1 * (i % 3));
			++i;
		}
		EXPECT_TRUE(std::isfinite(sink));
	});
	for (int blk = 0; blk < 3000; ++blk)
	{
		for (int r = 3; r <= 6; ++r)
		{
			for (int j = 0; j < 64; ++j)
			{
				eng.row(r)[j] = 0.5f * float(std::sin((blk * 64 + j) * 0.01 * r));
			}
		}
		eng.run_mix(64);
		eng.run_fx(64);
		ASSERT_TRUE(std::isfinite(eng.row(0)[63]));
	}
	stop.store(true);
	editor.join();
}

// A section at rest in a long silence while another thread moves band
// gains and the volume, each change made while the section rests: the first
// block after the change runs in full.
TEST(EffectThreadsTest, a_change_from_another_thread_wakes_a_section_at_rest)
{
	constexpr uint32_t NBR_CHANGES = 12;
	plx_test::EngineHarness eng;
	eng.mix.set_buses_silent(true);
	std::atomic<bool> resting { false };
	std::atomic<uint32_t> nbr_changes { 0 };
	std::atomic<bool> stop { false };
	std::thread editor([&] ()
	{
		for (uint32_t i = 0; i < NBR_CHANGES; ++i)
		{
			while (! resting.load(std::memory_order_acquire))
			{
				if (stop.load())
				{
					return;
				}
				std::this_thread::yield();
			}
			if (i % 2 == 0)
			{
				eng.reg.use_param(652 + 141 * int(i & 3) + 113).set_norm_val(0.5f + 0.1f * float(i % 3));
			}
			else
			{
				eng.fx.use_master_vol_param().set_val(0.5 + 0.1 * (i % 3));
			}
			nbr_changes.fetch_add(1, std::memory_order_release);
		}
	});
	uint32_t seen = 0;
	uint32_t nbr_woken = 0;
	// Some 20 s of audio for each rest.
	const long max_blocks = long(NBR_CHANGES + 1) * 20 * 44100 / 64;
	for (long blk = 0; blk < max_blocks && nbr_woken < NBR_CHANGES; ++blk)
	{
		const uint32_t now = nbr_changes.load(std::memory_order_acquire);
		eng.run_mix(64);
		eng.run_fx(64);
		if (now != seen)
		{
			EXPECT_FALSE(eng.fx.has_rested()) << "change " << now;
			nbr_woken += now - seen;
			seen = now;
		}
		// Told only while no change is waiting to be seen.
		resting.store(eng.fx.has_rested() && nbr_changes.load(std::memory_order_acquire) == seen, std::memory_order_release);
	}
	stop.store(true);
	editor.join();
	EXPECT_EQ(nbr_woken, NBR_CHANGES);
}

}  // namespace
