#include "synth/JXVarnixBkg.h"
#include "synth/SampleBanker.h"
#include "synth/SplDsp.h"
#include "synth/TotalSampleObject.h"

#include "support/SampleFixture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using plx_test::TempDir;
using plx_test::to_port;
using plx_test::write_wav;

// The three threads of the sample side at once: the editor posts requests,
// the audio thread drains them and the loader's replies, the plug-in's timer
// loads. The thread sanitizer checks the hand-overs.
TEST(SampleThreads, requests_loads_and_replies_cross_threads_cleanly)
{
	TempDir dir;
	ASSERT_TRUE(write_wav(dir.file("a.wav"), 2, 1500, [](long i, int c) { return c == 0 ? float(i % 50) / 100.0f : 0.1f; }));
	ASSERT_TRUE(write_wav(dir.file("b.wav"), 1, 900, [](long i, int) { return float(i % 30) / 60.0f; }));
	const std::string pa = to_port(dir.file("a.wav"));
	const std::string pb = to_port(dir.file("b.wav"));
	const std::string pm = to_port(dir.file("missing.wav"));

	plx_test::VoicesRecorder voices;
	plx_test::GuiRecorder gui;
	SampleBanker banker;
	SplDsp dsp(voices, banker);
	banker.set_dsp(dsp);
	JXVarnixBkg bkg;
	TotalSampleObject tso(bkg);
	dsp.set_spl_loader(tso.use_spl_loader());
	dsp.connect_proc_to_bkg_interface(bkg);
	bkg.set_spl_loader(tso.use_spl_loader());
	bkg.connect_bkg_to_proc_interface(dsp);
	const long ka = bkg.make_key(pa.c_str(), 0);
	const long kb = bkg.make_key(pb.c_str(), 0);
	const long km = bkg.make_key(pm.c_str(), 0);

	std::atomic<bool> stop_flag { false };
	std::atomic<bool> done_flag { false };
	std::atomic<bool> final_posted_flag { false };
	std::thread audio([&] {
		while (! stop_flag.load())
		{
			dsp.check_events();
			if (final_posted_flag.load())
			{
				const int index = dsp.find_slot(ka);
				if (index >= 0 && dsp.use_slot(index)._obj_ptr != nullptr
				&&  voices.all_play(0, dsp.use_slot(index)._obj_ptr))
				{
					done_flag.store(true);
				}
			}
			std::this_thread::yield();
		}
	});
	std::thread editor([&] {
		dsp.connect_proc_to_gui_interface(gui);
		for (int i = 0; i < 300; ++i)
		{
			const int pick = i % 3;
			dsp.set_sample(i % 2, pick == 0 ? ka : pick == 1 ? kb : km, pick == 0 ? pa.c_str() : pick == 1 ? pb.c_str() : pm.c_str());
			if (i % 7 == 0)
			{
				dsp.rescan_sample(km);
			}
			if (i % 11 == 0)
			{
				dsp.rescan_all_bad_samples();
			}
			std::this_thread::yield();
		}
	});

	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	bool editor_joined_flag = false;
	while (! done_flag.load() && std::chrono::steady_clock::now() < deadline)
	{
		bkg.process();
		if (! editor_joined_flag)
		{
			editor.join();
			editor_joined_flag = true;
			// The main thread is the editor's thread from here on.
			dsp.set_sample(1, 0, nullptr);
			final_posted_flag.store(true);
		}
		// Again each pass: a full ring drops a request, the same key is harmless.
		// A burst of requests beyond the free request records fails some
		// samples; the editor's rescan asks for them again.
		dsp.set_sample(0, ka, pa.c_str());
		dsp.rescan_all_bad_samples();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	stop_flag.store(true);
	audio.join();
	if (! editor_joined_flag)
	{
		editor.join();
	}
	EXPECT_TRUE(done_flag.load());
}
