#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/SplGuiOutbox.h"
#include "synth/engine/SplGuiProcInterface.h"
#include "synth/editor/SplProcGui.h"

#include "app/synth/support/SampleFixture.h"

#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{

// Report n carries a path of its own length and letter.
std::string path_of(long n)
{
	return std::string(size_t(10 + n % 1000), char('a' + n % 26));
}

// The record is one of those the writer posted: its path whole, and its key
// that of the path's report or of the oscillator's report before (the key
// comes with the status report that follows the path).
bool is_whole(OscSplInfo const& rec)
{
	const size_t len = ::strlen(rec._path);
	if (len == 0)
	{
		return rec._key == 0;
	}
	if (std::string(len, rec._path[0]) != rec._path)
	{
		return false;
	}
	const std::string path = rec._path;
	if (rec._key == 0)
	{
		return path == path_of(1) || path == path_of(2);
	}
	return path == path_of(rec._key) || path == path_of(rec._key + 2);
}

// The store's requests, which these tests never make.
class ProcStub : public SplGuiProcInterface
{
	void do_rescan_sample(long) override {}
	void do_rescan_all_bad_samples() override {}
	void do_set_sample(int, long, char const*) override {}
};

TEST(SplProcGuiThreads, the_editor_never_sees_a_torn_record)
{
	SplGuiOutbox outbox;
	ProcStub proc;
	SplProcGui spl;
	spl.connect(outbox, proc);
	SplProcGuiInterface& report = outbox;
	constexpr long NBR_REPORTS = 20000;
	std::atomic<bool> done_flag { false };

	std::thread audio([&] {
		for (long n = 1; n <= NBR_REPORTS; ++n)
		{
			const int osc = int(n % 2);
			report.set_osc_sample(osc, n, path_of(n).c_str());
			// Never missing: no question.
			report.report_osc_sample_status(osc, n, SplStatus(n % 3));
			report.report_global_sample_status(SplProcGuiInterface::GlobStatus(n % 2));
			// Lets the editor in now and then when both share one core, as an
			// audio thread between its blocks does.
			if (n % 64 == 0)
			{
				std::this_thread::yield();
			}
		}
		done_flag.store(true);
	});

	pengui::ShowObject msg(pengui::MessageDown::BROADCAST, true);
	long nbr_torn = 0;
	long nbr_seen = 0;
	long last_key[2] = {};
	bool backwards_flag = false;
	auto check = [&] {
		spl.send_message(msg);
		for (int osc = 0; osc < 2; ++osc)
		{
			OscSplInfo const& rec = spl.use_osc_info(osc);
			nbr_torn += is_whole(rec) ? 0 : 1;
			backwards_flag |= (rec._key < last_key[osc]);
			nbr_seen += (rec._key != last_key[osc]) ? 1 : 0;
			last_key[osc] = rec._key;
		}
	};
	while (! done_flag.load())
	{
		check();
	}
	audio.join();
	check();

	EXPECT_EQ(0, nbr_torn);
	EXPECT_FALSE(backwards_flag);
	EXPECT_GT(nbr_seen, 2);
	// The last posts arrive whole.
	EXPECT_EQ(NBR_REPORTS - 1, spl.use_osc_info(1)._key);
	EXPECT_EQ(path_of(NBR_REPORTS - 1), spl.use_osc_info(1)._path);
	EXPECT_EQ(NBR_REPORTS, spl.use_osc_info(0)._key);
	EXPECT_EQ(path_of(NBR_REPORTS), spl.use_osc_info(0)._path);
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, spl.get_glob_status());
}

// The store reports into its own outbox: an editor may go in the middle of a
// report, and the next one finds the news the first did not take.
TEST(SplProcGuiThreads, an_editor_goes_while_the_store_reports_and_the_next_finds_the_news)
{
	plx_test::VoicesRecorder voices;
	SampleBanker banker;
	SplDsp store(voices, banker);
	banker.set_dsp(store);
	store.use_gui_outbox().open(true);
	ProcStub proc;
	pengui::ShowObject msg(pengui::MessageDown::BROADCAST, true);

	std::atomic<long> nbr_reports { 0 };
	std::atomic<bool> stop_flag { false };
	std::thread audio([&] {
		while (! stop_flag.load())
		{
			store.report_global_sample_status_to_gui();
			store.sb_report_osc_sample(1, 0, "^/b.wav");
			++nbr_reports;
			// A reader on the same core would otherwise meet a write at
			// every turn.
			std::this_thread::yield();
		}
	});
	for (int round = 0; round < 20; ++round)
	{
		auto spl_uptr = std::make_unique<SplProcGui>();
		spl_uptr->connect(store.use_gui_outbox(), proc);
		// A read that meets a write takes nothing: the record comes whole on
		// a later tick. Bounded by time: on one core the store reports only
		// when this thread's turn ends.
		const long start = nbr_reports.load();
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (std::chrono::steady_clock::now() < deadline
		       && (nbr_reports.load() < start + 50 || spl_uptr->use_osc_info(1)._path[0] == '\0'))
		{
			spl_uptr->send_message(msg);
		}
		EXPECT_STREQ("^/b.wav", spl_uptr->use_osc_info(1)._path) << round;
	}
	stop_flag.store(true);
	audio.join();

	// With no editor left, the store reports on.
	store.sb_report_osc_sample(0, 0, "^/c.wav");
	SplProcGui last;
	last.connect(store.use_gui_outbox(), proc);
	EXPECT_TRUE(last.has_news());
	last.send_message(msg);
	EXPECT_STREQ("^/c.wav", last.use_osc_info(0)._path);
	EXPECT_EQ(-1, last.get_pending_osc());
}

}  // namespace
