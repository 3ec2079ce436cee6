// The Varnix settings and key lights across threads: the editor reads lights,
// switches them on and off, posts resets and types settings while the audio
// thread ticks.
#include "lib/mppi/support/VarnStubs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

TEST(VarnThreadsTest, EditorAgainstAudioTick)
{
	plx_test::VarnNamesMgr mgr;
	plx_test::VarnDspStub dsp;
	dsp.init_varn(mgr, 1, false);
	dsp.set_sample_freq_varn(44100);
	mppi::VarnLedMgrDspInterface& led = dsp.use_led_mgr_dsp();
	led.activate(true);

	constexpr int NBR_TICKS = 20000;
	std::atomic<bool> done { false };
	std::thread editor([&]
	{
		mppi::VarnLedMgrInterface& view = dsp.use_led_mgr();
		mppi::HPDspMgrInterface& layer = dsp.use_hp_dsp_mgr();
		int pass = 0;
		while (!done.load())
		{
			for (int key = 0; key < 12; ++key)
			{
				const float val = view.get_key_led_value(key);
				EXPECT_TRUE(val >= 0.0f && val <= 1.0f) << val;
			}
			view.reset_async(pass % 13 - 1);
			view.activate(pass % 7 != 0);
			layer.set_param(0, float(pass % 7) / 6.0f);
			dsp.update_tempo_varn();
			++pass;
		}
		view.activate(true);
		layer.set_param(0, 1.0f);
	});
	for (int t = 0; t < NBR_TICKS; ++t)
	{
		led.morph_to(t % 12, 0.002f);
		dsp.tick_varn(64);
	}
	done.store(true);
	editor.join();
	dsp.tick_varn(64);
	EXPECT_EQ(mgr._mode, 6) << "the last typed mode is applied";
	EXPECT_GT(mgr._nbr_set, 0);
	dsp.restore_varn();
}

}  // namespace
