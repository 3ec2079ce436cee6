#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"

#include "app/synth/support/SampleFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{

// The store with its banker and recording neighbours.
class StoreRig
{
public:
	StoreRig()
	{
		_banker.set_dsp(_dsp);
		_dsp.connect_proc_to_bkg_interface(_bkg);
	}

	plx_test::VoicesRecorder _voices;
	SampleBanker _banker;
	plx_test::GuiRecorder _gui;
	SplDsp _dsp { _voices, _banker, &_gui };
	plx_test::BkgRecorder _bkg;
};

}  // namespace

// Blocks run back to back on an audio thread while another thread queues
// bursts of requests, most of them while a block serves the ones before. A
// request that a block left waiting is never served: the writer's wait for
// the last of its burst fails.
TEST(SplDspThreads, every_request_queued_while_blocks_run_is_served)
{
	constexpr long NBR_BURSTS = 2000;
	constexpr long BURST_LEN = 16;
	constexpr long FIRST_KEY = 100;
	constexpr long NBR_FAILED = 32;
	struct Case
	{
		char const* name;
		std::function<void (StoreRig&, long n)> post;
		// Audio thread, after a block: what the requests served so far add up to.
		std::function<long (StoreRig&)> served;
		// Writer: what it adds up to once request n is served.
		std::function<long (long n)> want;
	};
	const Case case_arr[] = {
		// Each request replaces the one before; the newest is played.
		{ "set sample",
		  [] (StoreRig& r, long n) { r._dsp.set_sample(0, 1000 + n, ("^/s" + std::to_string(n) + ".wav").c_str()); },
		  [] (StoreRig& r) { return r._banker.get_sample_id(0); },
		  [] (long n) { return 1000 + n; } },
		// Each rescan of a failed sample posts one load.
		{ "rescan",
		  [] (StoreRig& r, long n) { r._dsp.rescan_sample(FIRST_KEY + n % NBR_FAILED); },
		  [] (StoreRig& r) { return long(r._bkg._load_list.size()); },
		  [] (long n) { return NBR_FAILED + n; } },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.name);
		auto rig = std::make_unique<StoreRig>();
		for (long k = FIRST_KEY; k < FIRST_KEY + NBR_FAILED; ++k)
		{
			rig->_dsp.sb_load_sample(k, 0, "^/gone.wav");
			rig->_dsp.report_sample_status(k, SplStatus_FAILED, nullptr, rig->_bkg.tag_of(k));
		}
		ASSERT_EQ(size_t(NBR_FAILED), rig->_bkg._load_list.size());

		std::atomic<long> served { c.served(*rig) };
		std::atomic<bool> stop_flag { false };
		std::thread audio([&] {
			while (! stop_flag.load(std::memory_order_acquire))
			{
				rig->_dsp.check_events();
				served.store(c.served(*rig), std::memory_order_release);
			}
		});
		long lost = 0;
		long n = 0;
		for (long burst = 0; burst < NBR_BURSTS && lost == 0; ++burst)
		{
			for (long i = 0; i < BURST_LEN; ++i)
			{
				++n;
				c.post(*rig, n);
			}
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
			while (served.load(std::memory_order_acquire) != c.want(n) && lost == 0)
			{
				if (std::chrono::steady_clock::now() > deadline)
				{
					lost = n;
				}
				std::this_thread::yield();
			}
		}
		stop_flag.store(true, std::memory_order_release);
		audio.join();
		EXPECT_EQ(0, lost) << "request never served";
	}
}
