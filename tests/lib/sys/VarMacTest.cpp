/*
 * Exercises the VarMac singleton and the free functions of sys: time stamp, error text and the
 * starting of URL openers. The opener tests put a shell script named xdg-open in a temporary
 * folder at the head of PATH, so open_url starts that script in place of a browser. ChildReaper
 * then counts the started child until reap_url_openers() or wait_url_openers() collects it, and
 * that count is what the tests watch.
 */
#include "sys/VarMac.h"
#include "sys/fnc.h"

#include "brn/sys/ClockSource.h"
#include "sys/sys_linux/ChildReaper.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

// The instance is shared by the process, so the refusals can only be seen while nothing has set
// the paths yet: the setters must stay after both try blocks.
TEST(VarMac, paths_are_refused_before_they_are_set)
{
	sys::VarMac& var = sys::VarMac::use_instance();
	try
	{
		var.get_plugin_dir();
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("VarMac::get_plugin_dir : plugin dir request before filled", e.what());
	}
	try
	{
		var.get_plugin_path();
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("VarMac::get_plugin_path : plugin path request before filled", e.what());
	}
	var.set_plugin_path("/p/Plexivo.vst");
	var.set_plugin_dir("/p");
	EXPECT_EQ("/p/Plexivo.vst", var.get_plugin_path());
	EXPECT_EQ("/p", var.get_plugin_dir());
	EXPECT_TRUE(var.get_redraw_flag());
}

namespace
{
int64_t fake_ns() { return 2500000000; }
}

TEST(SysFnc, time_stamp_reads_the_process_clock)
{
	brn::sys::ClockSource::set_reader(&fake_ns);
	EXPECT_DOUBLE_EQ(2.5, sys::get_time_stamp());
	brn::sys::ClockSource::set_reader(nullptr);
}

TEST(SysFnc, system_error_text)
{
	char text[64];
	sys::print_system_error(text, -43);
	EXPECT_STREQ("erreur macintosh numero -43", text);
}

TEST(SysFnc, open_url_refuses_an_empty_url)
{
	EXPECT_NE(0, sys::open_url(""));
	EXPECT_NE(0, sys::open_url(nullptr));
}

// The opener may run as long as a browser takes to start: open_url returns
// once it is started, while it still runs; the caller who must see what it
// did waits for it, and nothing is left unreaped.
TEST(SysFnc, open_url_does_not_wait_for_the_opener)
{
	plx_test::TempDir dir;
	const std::string go = dir.file("go");
	const std::string done = dir.file("done");
	{
		std::ofstream script(dir.file("xdg-open"));
		// Waits for the test, five seconds at most.
		script << "#!/bin/sh\nn=0\nwhile [ ! -e '" << go << "' ] && [ $n -lt 500 ]; do sleep 0.01; n=$((n+1)); done\n"
		       << "printf '%s' \"$1\" > '" << done << "'\n";
	}
	std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
	const std::string old_path = std::getenv("PATH");
	setenv("PATH", (dir.path() + ":" + old_path).c_str(), 1);
	const int ret = sys::open_url("https://x.invalid/p?a=1");
	const bool ran_flag = std::filesystem::exists(done);
	// PATH is put back before the checks; the script is already started and no longer needs the
	// lookup.
	setenv("PATH", old_path.c_str(), 1);
	EXPECT_EQ(0, ret);
	EXPECT_FALSE(ran_flag);
	EXPECT_EQ(1, sys::ChildReaper::use_instance().get_nbr());
	// The script still waits for the go file, so this reap finds nothing ended and the count stays
	// 1.
	sys::reap_url_openers();
	EXPECT_EQ(1, sys::ChildReaper::use_instance().get_nbr());

	// Creating the file ends the script's loop; only after wait_url_openers() is the done file
	// sure to be complete.
	std::ofstream(go) << "";
	sys::wait_url_openers();
	std::ifstream in(done);
	const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_EQ("https://x.invalid/p?a=1", got);
	EXPECT_EQ(0, sys::ChildReaper::use_instance().get_nbr());
}

// Ended openers are reaped by the next call without waiting.
TEST(SysFnc, ended_openers_are_reaped_without_waiting)
{
	plx_test::TempDir dir;
	{
		std::ofstream script(dir.file("xdg-open"));
		script << "#!/bin/sh\nexit 0\n";
	}
	std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
	const std::string old_path = std::getenv("PATH");
	setenv("PATH", (dir.path() + ":" + old_path).c_str(), 1);
	// Goes four past MAX_NBR, so open_url must still succeed once more openers were started than
	// that number.
	for (int i = 0; i < sys::ChildReaper::MAX_NBR + 4; ++i)
	{
		EXPECT_EQ(0, sys::open_url("https://x.invalid/"));
	}
	setenv("PATH", old_path.c_str(), 1);
	// Polls up to 500 times 10 ms, five seconds, since the children end in their own time.
	for (int k = 0; k < 500 && sys::ChildReaper::use_instance().get_nbr() > 0; ++k)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		sys::reap_url_openers();
	}
	EXPECT_EQ(0, sys::ChildReaper::use_instance().get_nbr());
}
