#include "app/synth/support/GuiRootFixture.h"

#include "synth/panels/GuiMaster.h"

#include "pengui/Spin.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// The audio thread plays while the master panel changes the receive
// channel, presses panic and moves the needles from the output peaks: each
// of these crosses as one atomic value, and the sanitizers see any other
// access.
TEST(GuiMasterThreads, channel_panic_and_peaks_cross_without_a_lock)
{
	plx_test::GuiRootFixture f;
	ASSERT_EQ(0, f.gui->open(nullptr));
	GuiMaster& master = f.gui->use_gui_master();
	JXVarnixDsp& dsp = *f.dsp_f.dsp;

	std::atomic<bool> done { false };
	std::atomic<long> nbr_block { 0 };
	std::thread audio([&] {
		std::vector<float> out;
		int note = 48;
		while (! done.load(std::memory_order_acquire))
		{
			f.dsp_f.note_on(0, note, 0);
			f.dsp_f.render(out, 128);
			note = (note < 72) ? note + 1 : 48;
			nbr_block.fetch_add(1, std::memory_order_relaxed);
		}
	});
	int const fast_id = f.gui->use_timer_multi_client_fast().get_timer_id();
	int const slow_id = f.gui->use_timer_multi_client_slow().get_timer_id();
	double moved = 0;
	for (int round = 0; round < 200; ++round)
	{
		master.use_chn_spin().set_val_user(double(round % 17) / 16, 0);
		if (round % 10 == 0)
		{
			master.use_panic_button().send_custom_event(MidiPanicListener::EVENT_PRESSED, nullptr);
		}
		long const start = nbr_block.load(std::memory_order_relaxed);
		while (nbr_block.load(std::memory_order_relaxed) < start + 1)
		{
			std::this_thread::yield();
		}
		f.win.fire_timer(fast_id);
		f.win.fire_timer(slow_id);
		moved = std::max(moved, master.use_needle(0).get_val());
	}
	done.store(true, std::memory_order_release);
	audio.join();
	EXPECT_GT(moved, 0.0);
	EXPECT_EQ(dsp.get_synth_channel(), 199 % 17 - 1);
}

}  // namespace
