#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"
#include "synth/editor/SplProcGui.h"

#include "app/synth/support/SampleFixture.h"

#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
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

TEST(SplProcGuiThreads, the_editor_never_sees_a_torn_record)
{
	SplProcGui spl;
	SplProcGuiInterface& report = spl;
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

// Counts the reports that arrive once the editor was told it may go.
class GoneWatch : public SplProcGuiInterface
{
public:
	std::atomic<bool> _gone_flag { false };
	std::atomic<long> _nbr_reports { 0 };
	std::atomic<long> _nbr_late { 0 };

private:
	void do_report_global_sample_status(GlobStatus) override
	{
		++_nbr_reports;
		// Long enough for the unlink to come while a report is under way.
		std::this_thread::yield();
		if (_gone_flag.load())
		{
			++_nbr_late;
		}
	}
	void do_report_osc_sample_status(int, long, SplStatus) override {}
	void do_set_osc_sample(int, long, char const*) override {}
	void do_connect_gui_to_proc_interface(SplGuiProcInterface&) override {}
};

TEST(SplProcGuiThreads, the_store_stops_reporting_before_the_unlink_returns)
{
	plx_test::VoicesRecorder voices;
	SampleBanker banker;
	SplDsp store(voices, banker);
	banker.set_dsp(store);
	GoneWatch gui;
	store.connect_proc_to_gui_interface(gui);

	std::atomic<bool> stop_flag { false };
	std::thread audio([&] {
		while (! stop_flag.load())
		{
			store.report_global_sample_status_to_gui();
		}
	});
	while (gui._nbr_reports.load() < 1000)
	{
		std::this_thread::yield();
	}
	store.disconnect_proc_to_gui_interface();
	gui._gone_flag.store(true);
	const long nbr_at_unlink = gui._nbr_reports.load();
	for (int k = 0; k < 1000; ++k)
	{
		std::this_thread::yield();
	}
	stop_flag.store(true);
	audio.join();

	EXPECT_EQ(0, gui._nbr_late.load());
	EXPECT_EQ(nbr_at_unlink, gui._nbr_reports.load());
	EXPECT_EQ(nullptr, store.sb_use_proc_gui());
}

}  // namespace
