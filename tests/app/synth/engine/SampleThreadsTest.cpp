#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/TotalSampleObject.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include "basic/BkgLoadMsg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using plx_test::TempDir;
using plx_test::to_port;
using plx_test::write_wav;

namespace
{

// The sample side as the plug-in wires it: the audio part, the banker, the
// background part and the loader, with one stereo and one mono file and the
// name of one that does not exist.
class SampleThreadsFixture : public ::testing::Test
{
protected:
	SampleThreadsFixture()
	{
		dsp.set_spl_loader(tso.use_spl_loader());
		dsp.connect_proc_to_bkg_interface(bkg);
		bkg.set_spl_loader(tso.use_spl_loader());
		bkg.connect_bkg_to_proc_interface(dsp);
		banker.set_dsp(dsp);
	}

	void SetUp() override
	{
		ASSERT_TRUE(write_wav(dir.file("a.wav"), 2, 1500, [](long i, int c) { return c == 0 ? float(i % 50) / 100.0f : 0.1f; }));
		ASSERT_TRUE(write_wav(dir.file("b.wav"), 1, 900, [](long i, int) { return float(i % 30) / 60.0f; }));
		pa = to_port(dir.file("a.wav"));
		pb = to_port(dir.file("b.wav"));
		pm = to_port(dir.file("missing.wav"));
		ka = bkg.make_key(pa.c_str(), 0);
		kb = bkg.make_key(pb.c_str(), 0);
		km = bkg.make_key(pm.c_str(), 0);
	}

	// The loaded object of the key's slot, or null.
	SampleLoadObj const* loaded(long key) const
	{
		const int index = dsp.find_slot(key);
		return (index >= 0) ? dsp.use_slot(index)._obj_ptr : nullptr;
	}

	TempDir dir;
	plx_test::VoicesRecorder voices;
	plx_test::GuiRecorder gui;
	SampleBanker banker;
	SplDsp dsp { voices, banker, &gui };
	JXVarnixBkg bkg;
	TotalSampleObject tso { bkg };
	std::string pa;
	std::string pb;
	std::string pm;
	long ka = 0;
	long kb = 0;
	long km = 0;
};

}  // namespace

// An audio thread that falls behind lets the loader's answers fill their
// ring: the news that a sample is ready still reaches the voices once it
// catches up, without asking again.
TEST_F(SampleThreadsFixture, ready_sample_reaches_voices_after_full_answer_ring)
{
	dsp.set_sample(0, ka, pa.c_str());
	dsp.check_events();
	basic::BkgLoadBidiPort::Fifo& answers = tso.use_spl_loader().use_port(JXVarnixBkg::LOADER_PORT).use_svr_to_cli();
	// Answers about a key nobody holds: read and ignored.
	while (answers.push(basic::BkgLoadMsg::make_svr_state_obj(-1L, basic::BkgLoadObjInterface::State_LOADING)))
	{
	}
	bkg.process();
	for (int pass = 0; pass < 3; ++pass)
	{
		dsp.check_events();
		bkg.process();
	}
	dsp.check_events();
	ASSERT_NE(nullptr, loaded(ka));
	EXPECT_TRUE(voices.all_play(0, loaded(ka)));
	EXPECT_EQ(SplStatus_AVAILABLE, dsp.use_slot(dsp.find_slot(ka))._status);
}

// A sample released and asked for again while the loader is swamped: the
// new request is refused and waits for a rescan, and the late answer to the
// old request must not pass for news of the new one.
TEST_F(SampleThreadsFixture, refused_request_is_not_taken_for_the_one_before)
{
	dsp.set_sample(0, ka, pa.c_str());
	dsp.check_events();
	dsp.set_sample(0, 0, nullptr);
	dsp.check_events();
	basic::BkgLoadBidiPort::Fifo& requests = tso.use_spl_loader().use_port(JXVarnixBkg::LOADER_PORT).use_cli_to_svr();
	while (requests.push(basic::BkgLoadMsg::make_cli_get_state_obj(-1L)))
	{
	}
	dsp.set_sample(0, ka, pa.c_str());
	dsp.check_events();
	ASSERT_EQ(SplStatus_FAILED, dsp.use_slot(dsp.find_slot(ka))._status);
	// The loader reads the first request and the release, and destroys the
	// object; its answer to the first request arrives now.
	bkg.process();
	dsp.check_events();
	EXPECT_EQ(SplStatus_FAILED, dsp.use_slot(dsp.find_slot(ka))._status);
	for (int pass = 0; pass < 3; ++pass)
	{
		dsp.rescan_all_bad_samples();
		dsp.check_events();
		bkg.process();
	}
	dsp.check_events();
	ASSERT_NE(nullptr, loaded(ka));
	EXPECT_TRUE(voices.all_play(0, loaded(ka)));
}

// The loader's ready for a request can wait in its ring while the audio
// thread releases the sample, the loader destroys the object and the audio
// thread asks again: the late news answers the request before and must not
// hand the destroyed object to the new one.
TEST_F(SampleThreadsFixture, a_ready_for_the_request_before_is_not_taken_for_the_newest)
{
	dsp.sb_load_sample(ka, 0, pa.c_str());
	dsp.sb_set_osc(0, ka);
	for (int pass = 0; pass < 3; ++pass)
	{
		bkg.process();
	}
	dsp.sb_release_osc(0);
	dsp.sb_release_sample(ka);
	bkg.process();

	dsp.sb_load_sample(ka, 0, pa.c_str());
	dsp.sb_set_osc(0, ka);
	dsp.check_events();
	EXPECT_EQ(nullptr, loaded(ka));
	EXPECT_EQ(SplStatus_LOADING, dsp.use_slot(dsp.find_slot(ka))._status);
	EXPECT_TRUE(voices.all_play(0, nullptr));

	for (int pass = 0; pass < 3; ++pass)
	{
		bkg.process();
		dsp.check_events();
	}
	ASSERT_NE(nullptr, loaded(ka));
	EXPECT_EQ(SplStatus_AVAILABLE, dsp.use_slot(dsp.find_slot(ka))._status);
	EXPECT_TRUE(voices.all_play(0, loaded(ka)));
}

// The three threads of the sample side at once: the editor posts requests,
// the audio thread drains them and the loader's replies, the plug-in's timer
// loads. The thread sanitizer checks the hand-overs.
TEST_F(SampleThreadsFixture, requests_loads_and_replies_cross_threads_cleanly)
{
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
