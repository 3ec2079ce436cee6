/*
 * Drives the zlog manager through its static creators and write calls and checks what arrives at
 * the file, standard output, host callback and system log. For the file target, zlog builds the
 * level, message and call-site fields, and the util manager adds ordinal, thread and seconds and
 * holds the file and its cache. Both managers are process-wide, so the fixture destroys them
 * around each test. A file test opens the log, writes, then reads the lines back through
 * logged_lines, which flushes; checks on held lines must come before it.
 */
#include "brn/zlog/LogMgr.h"

#include "brn/util/LogMgr.h"
#include "brn/zlog/posix/LogMgrImpl.h"

#include "support/LogCapture.h"
#include "lib/brn/support/LogFileFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>

namespace
{

using brn::zlog::Debugger;
using brn::zlog::LogMgr;
using ::testing::ElementsAre;

// Only the level and the message, and optionally 20 spaces per thread index:
// the installer's configuration.
LogMgr::Config make_level_only_config(bool thread_indent_flag)
{
	LogMgr::Config config;
	config._src_flag = false;
	config._function_flag = false;
	config._line_flag = false;
	config._prefix_flag = false;
	config._thread_indent_flag = thread_indent_flag;
	config._thread_indent_width = thread_indent_flag ? 20 : 0;
	return config;
}

// Both managers start from nothing and the file writer logs into a temporary file.
class LogManager : public plx_test::LogFileFixture
{
protected:
	void SetUp() override
	{
		LogFileFixture::SetUp();
		// Without this, create_as_util would find an earlier file target and keep its
		// configuration instead of the test's.
		LogMgr::force_destroy();
		brn::util::LogMgr::force_destroy();
	}

	void TearDown() override
	{
		LogMgr::force_destroy();
		brn::util::LogMgr::force_destroy();
		LogFileFixture::TearDown();
	}

	// Returns the path of the opened log. Opening writes a start line, so a log without records
	// already splits into one line.
	std::string open_log()
	{
		const std::string path = _dir.file("log.txt");
		EXPECT_EQ(brn::util::LogMgr::use_instance().open_file(path.c_str()), 0);
		return path;
	}

	// The file's lines after "Log started", without the writer's leading fields
	// (ordinal, thread, seconds).
	std::vector<std::string> logged_lines(std::string const& path)
	{
		// Cached lines and buffered warnings may still be in memory; without the flush they would
		// be missing from the file read next.
		brn::util::LogMgr::use_instance().flush();
		auto lines = split_lines(read_file(path));
		std::vector<std::string> res;
		for (size_t n = 1; n < lines.size(); ++n)
		{
			// Index 0 is the start line, so a line's index equals its ordinal, beginning at 1. A
			// dropped record must use up no number.
			const std::string ord = std::to_string(n) + "\t";
			EXPECT_EQ(lines[n].substr(0, ord.size()), ord);
			const size_t sec = lines[n].find("\t0.000\t");
			EXPECT_NE(sec, std::string::npos) << lines[n];
			// The searched text has 7 characters, 0.000 between two tabs, so the cut starts right
			// after it and leaves the fields that zlog built.
			res.push_back(lines[n].substr(sec + 7));
		}
		return res;
	}
};

TEST_F(LogManager, default_line_in_the_file_has_every_field)
{
	LogMgr::create_as_util(LogMgr::Config());
	const std::string path = open_log();
	LogMgr::use_instance().write(Debugger::Level_INFO, "message", "src/a.cpp, Dec 17 2026", "void f(int)", 12);
	// Two tabs end the line: zlog closes its last field with one and the file writer adds the
	// other, while standard output gets a newline there.
	EXPECT_EQ(split_lines(read_file(path))[1],
		head(1, "0.000") + "main\tINFO\tmessage\tsrc/a.cpp, Dec 17 2026\tvoid f(int)\t12\t\t");
}

TEST_F(LogManager, each_level_prints_by_name)
{
	LogMgr::use_instance();
	EXPECT_EQ(LogMgr::use_instance().get_target(), LogMgr::Target_FILE);
	const std::string path = open_log();
	// Levels 1 to 6 have names of their own; 0, 9 and -1 fall back to OOPS and are still written.
	const std::pair<int, char const*> cases [] = {
		{ 0, "OOPS" }, { 1, "PANIC" }, { 2, "ERROR" }, { 3, "WARNING" },
		{ 4, "INFO" }, { 5, "DEBUG" }, { 6, "ASSERT" }, { 9, "OOPS" }, { -1, "OOPS" },
	};
	for (auto const& [level, name] : cases)
	{
		LogMgr::use_instance().write(static_cast<Debugger::Level>(level), "m", "s", "f", 1);
	}
	const auto lines = logged_lines(path);
	ASSERT_EQ(lines.size(), std::size(cases));
	for (size_t k = 0; k < lines.size(); ++k)
	{
		EXPECT_EQ(lines[k], std::string("main\t") + cases[k].second + "\tm\ts\tf\t1\t\t");
	}
}

TEST_F(LogManager, with_every_field_off_a_line_is_the_message_and_a_tab)
{
	LogMgr::Config config = make_level_only_config(false);
	config._level_flag = false;
	LogMgr::create_as_util(config);
	const std::string path = open_log();
	LogMgr::use_instance().write(Debugger::Level_ERROR, "only this", "s", "f", 3);
	EXPECT_THAT(logged_lines(path), ElementsAre("only this\t\t"));
}

TEST_F(LogManager, a_second_creation_as_file_target_keeps_the_first_configuration)
{
	LogMgr::Config first;
	first._function_flag = false;
	LogMgr::create_as_util(first);
	// The configurations differ in opposite flags, so both checks can tell them apart: the
	// function flag stays off and the level flag stays on, as in the first.
	LogMgr::Config second;
	second._level_flag = false;
	LogMgr::create_as_util(second);
	EXPECT_FALSE(LogMgr::use_instance().get_config()._function_flag);
	EXPECT_TRUE(LogMgr::use_instance().get_config()._level_flag);

	// Another target replaces it, and the indentation survives the switch.
	LogMgr::indent(2);
	LogMgr::create_as_printf(second);
	EXPECT_EQ(LogMgr::use_instance().get_target(), LogMgr::Target_PRINTF);
	EXPECT_FALSE(LogMgr::use_instance().get_config()._level_flag);
	EXPECT_EQ(LogMgr::use_instance().get_indent(), 2);
}

TEST_F(LogManager, cached_lines_wait_for_the_next_write)
{
	LogMgr::create_as_util(LogMgr::Config());
	const std::string path = open_log();
	LogMgr::use_instance().write_cache(Debugger::Level_DEBUG, "later", "s", "f", 1);
	EXPECT_EQ(split_lines(read_file(path)).size(), 1u);
	// This write takes the cached record out ahead of its own, keeping call order.
	LogMgr::use_instance().write(Debugger::Level_DEBUG, "now", "s", "f", 2);
	EXPECT_THAT(logged_lines(path), ElementsAre("main\tDEBUG\tlater\ts\tf\t1\t\t", "main\tDEBUG\tnow\ts\tf\t2\t\t"));
}

// The plug-in's start-up mode: notices dropped unless asked for, warnings held
// in the cache until an error, a full cache or the file's close takes them out.
TEST_F(LogManager, quiet_buffered_file_target_drops_notices_and_holds_warnings_until_an_error)
{
	LogMgr::create_as_util(make_level_only_config(false));
	LogMgr::set_verbose(false);
	LogMgr::set_buffered(true);
	const std::string path = open_log();
	EXPECT_FALSE(LogMgr::is_written(Debugger::Level_INFO));
	EXPECT_FALSE(LogMgr::is_written(Debugger::Level_DEBUG));
	EXPECT_TRUE(LogMgr::is_written(Debugger::Level_WARNING));
	EXPECT_TRUE(LogMgr::is_written(Debugger::Level_ASSERT));

	LogMgr::use_instance().write(Debugger::Level_INFO, "notice", "s", "f", 1);
	LogMgr::use_instance().write(Debugger::Level_WARNING, "warned", "s", "f", 2);
	// The notice is gone and the warning is held, which leaves just the start line.
	EXPECT_EQ(split_lines(read_file(path)).size(), 1u);
	LogMgr::use_instance().write(Debugger::Level_ERROR, "failed", "s", "f", 3);
	EXPECT_EQ(split_lines(read_file(path)).size(), 3u);
	LogMgr::use_instance().write(Debugger::Level_WARNING, "warned again", "s", "f", 4);
	// The last warning is held again and appears through the flush. The ordinals checked there
	// also show that the dropped notice took no number.
	EXPECT_THAT(logged_lines(path), ElementsAre("WARNING\twarned\t\t", "ERROR\tfailed\t\t", "WARNING\twarned again\t\t"));

	// On demand, notices are written again.
	LogMgr::set_verbose(true);
	EXPECT_TRUE(LogMgr::is_written(Debugger::Level_INFO));
	LogMgr::use_instance().write(Debugger::Level_INFO, "notice", "s", "f", 5);
	EXPECT_EQ(logged_lines(path).back(), "INFO\tnotice\t\t");
}

// A full cache goes out by itself: buffering never loses a line.
TEST_F(LogManager, buffered_warnings_beyond_the_cache_are_all_written_in_order)
{
	LogMgr::create_as_util(make_level_only_config(false));
	LogMgr::set_buffered(true);
	const std::string path = open_log();
	// Three full caches and 5 lines more, so both the automatic write-out and the final flush have
	// work.
	const int nbr_lines = int(brn::util::LogMgr::CACHE_SIZE) * 3 + 5;
	for (int k = 0; k < nbr_lines; ++k)
	{
		LogMgr::use_instance().write(Debugger::Level_WARNING, std::to_string(k).c_str(), "s", "f", k);
	}
	// Read before logged_lines flushes, so that this counts lines that went out by themselves.
	EXPECT_GE(split_lines(read_file(path)).size(), size_t(brn::util::LogMgr::CACHE_SIZE));
	const auto lines = logged_lines(path);
	ASSERT_EQ(lines.size(), size_t(nbr_lines));
	for (int k = 0; k < nbr_lines; ++k)
	{
		EXPECT_EQ(lines[size_t(k)], "WARNING\t" + std::to_string(k) + "\t\t");
	}
}

TEST_F(LogManager, indentation_and_per_thread_indentation)
{
	LogMgr::create_as_util(make_level_only_config(true));
	const std::string path = open_log();

	LogMgr::use_instance().write(Debugger::Level_INFO, "first", "", "", 0);
	// The join fixes the order of the lines. The second thread to log has index 1, hence 20
	// spaces; the first keeps index 0 when it writes again.
	std::thread other([] { LogMgr::use_instance().write(Debugger::Level_INFO, "second", "", "", 0); });
	other.join();
	// The argument is added to the current depth, one space per step, so the call with -3 takes
	// these three back.
	LogMgr::indent(3);
	LogMgr::use_instance().write(Debugger::Level_INFO, "first again", "", "", 0);
	LogMgr::indent(-3);

	const auto lines = logged_lines(path);
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0], "INFO\tfirst\t\t");
	EXPECT_EQ(lines[1], std::string(20, ' ') + "INFO\tsecond\t\t");
	EXPECT_EQ(lines[2], "   INFO\tfirst again\t\t");
}

TEST_F(LogManager, installer_log_goes_to_the_user_logs_folder)
{
	const std::string state = _dir.file("state");
	char const* old_0 = std::getenv("XDG_STATE_HOME");
	// Copied into a string because setenv may invalidate the text that getenv returned, and null
	// needs a replacement.
	const std::string old = (old_0 != nullptr) ? old_0 : "";
	setenv("XDG_STATE_HOME", state.c_str(), 1);

	LogMgr::create_as_util_library_logs("Brantel", "Setvane.log.txt", make_level_only_config(true));
	LogMgr::use_instance().write(Debugger::Level_WARNING, "hello", "s", "f", 1);

	// The folder was looked up at creation, so the variable can be put back before the file is
	// read.
	setenv("XDG_STATE_HOME", old.c_str(), 1);
	const std::string path = state + "/Brantel/Setvane.log.txt";
	EXPECT_EQ(brn::util::LogMgr::use_instance().get_filename(), path);
	EXPECT_THAT(logged_lines(path), ElementsAre("WARNING\thello\t\t"));
}

TEST_F(LogManager, without_a_state_folder_variable_the_logs_go_under_home)
{
	char const* old_0 = std::getenv("XDG_STATE_HOME");
	const std::string old = (old_0 != nullptr) ? old_0 : "";
	unsetenv("XDG_STATE_HOME");
	char const* home_0 = std::getenv("HOME");
	ASSERT_NE(home_0, nullptr);
	// HOME has to lie inside the test run's own folder; otherwise the test stops here, before a
	// log could land in a real home folder.
	ASSERT_NE(std::string(home_0).find(plx_test::get_run_root()), std::string::npos);

	LogMgr::create_as_util_library_logs("Brantel", "x.log.txt", LogMgr::Config());
	setenv("XDG_STATE_HOME", old.c_str(), 1);
	EXPECT_EQ(brn::util::LogMgr::use_instance().get_filename(),
		std::string(home_0) + "/.local/state/Brantel/x.log.txt");
}

TEST_F(LogManager, two_threads_logging_at_once_lose_and_mix_nothing)
{
	LogMgr::create_as_util(LogMgr::Config());
	const std::string path = open_log();
	constexpr int nbr_lines = 2000;
	auto run = [](char const* tag) {
		for (int k = 0; k < nbr_lines; ++k)
		{
			LogMgr::use_instance().write(Debugger::Level_INFO, tag, "src", "fnc", k);
		}
	};
	std::thread a(run, "thread a");
	std::thread b(run, "thread b");
	a.join();
	b.join();

	const auto lines = split_lines(read_file(path));
	ASSERT_EQ(lines.size(), 1u + 2 * nbr_lines);
	int next_a = 0;
	int next_b = 0;
	for (size_t n = 1; n < lines.size(); ++n)
	{
		// Ordinals must rise by one down the file, so numbering and writing a record have to be
		// one step across threads.
		const std::string ord = std::to_string(n) + "\t";
		ASSERT_EQ(lines[n].substr(0, ord.size()), ord);
		const size_t body = lines[n].find("\tmain\t");
		ASSERT_NE(body, std::string::npos) << lines[n];
		const std::string rest = lines[n].substr(body + 1);
		if (rest.find("thread a") != std::string::npos)
		{
			// The threads may interleave freely, but each one's line numbers must come as 0, 1, 2
			// and so on, with no field mixed in.
			EXPECT_EQ(rest, "main\tINFO\tthread a\tsrc\tfnc\t" + std::to_string(next_a++) + "\t\t");
		}
		else
		{
			EXPECT_EQ(rest, "main\tINFO\tthread b\tsrc\tfnc\t" + std::to_string(next_b++) + "\t\t");
		}
	}
	EXPECT_EQ(next_a, nbr_lines);
	EXPECT_EQ(next_b, nbr_lines);
}

TEST_F(LogManager, standard_output_target_ends_the_line)
{
	LogMgr::create_as_printf(LogMgr::Config());
	::testing::internal::CaptureStdout();
	LogMgr::use_instance().write(Debugger::Level_ERROR, "on stdout", "s", "f", 5);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "main\tERROR\ton stdout\ts\tf\t5\t\n");
}

TEST_F(LogManager, host_callback_gets_the_record)
{
	plx_test::LogCapture log;
	EXPECT_EQ(LogMgr::use_instance().get_target(), LogMgr::Target_CALLBACK);
	EXPECT_STREQ(LogMgr::use_instance().get_prefix(), "test");
	// The value is 4294967301, or 2 to the power 32 plus 5; the record keeps the low 32 bits, 5.
	LogMgr::use_instance().write(Debugger::Level_WARNING, "m", "s", "f", 0x100000005L);
	LogMgr::use_instance().write_cache(Debugger::Level_INFO, "c", "s", "f", 1);
	ASSERT_EQ(log.lines().size(), 2u);
	EXPECT_EQ(log.lines()[0].level, 3);
	EXPECT_EQ(log.lines()[0].line, 5);
	EXPECT_EQ(log.lines()[0].cache_flag, 0);
	EXPECT_EQ(log.lines()[1].cache_flag, 1);
}

// However the build named its sources, from the checkout's top, relative to
// the build folder (as a compiler cache hands them out) or absolute, each
// loses everything up to the marker; a source without it loses the crop's
// length, here all of it.
TEST_F(LogManager, scope_crop_removes_the_leading_part_of_sources_up_to_the_marker)
{
	plx_test::LogCapture log;
	LogMgr::set_scope_crop("src/lib/");
	// The crop reaches through the end of the marker, which has 8 characters itself, so it cannot
	// be less.
	const long crop = LogMgr::use_instance().get_scope_crop();
	EXPECT_GE(crop, 8);
	LogMgr::set_scope_crop("no such marker");
	LogMgr::set_scope_crop(nullptr);
	EXPECT_EQ(LogMgr::use_instance().get_scope_crop(), crop);

	const struct
	{
		char const* src;
		char const* written;
	} cases [] = {
		{ "/home/someone/plexivo/src/lib/brn/util/Date.cpp, Dec", "brn/util/Date.cpp, Dec" },
		{ "../../src/lib/brn/util/Date.cpp, Dec", "brn/util/Date.cpp, Dec" },
		{ "src/lib/brn/util/Date.cpp, Dec", "brn/util/Date.cpp, Dec" },
		{ "/src/lib/brn/util/Date.cpp", "brn/util/Date.cpp" },
		{ "short", "" },
	};
	// The last source has 5 characters and no marker; a crop of 8 or more leaves nothing.
	for (auto const& c : cases)
	{
		LogMgr::use_instance().write(Debugger::Level_INFO, "m", c.src, "f", 1);
	}
	ASSERT_EQ(log.lines().size(), std::size(cases));
	for (size_t i = 0; i < std::size(cases); ++i)
	{
		EXPECT_EQ(log.lines()[i].src, cases[i].written) << cases[i].src;
	}
}

TEST_F(LogManager, host_side_command)
{
	// The fields are prefix, level, message, source, function, line and cache flag; level 2 prints
	// as ERROR.
	LogMgr::CmdRecord rec { "plug", 2, "from plug-in", "s", "f", 9, 0 };
	EXPECT_EQ(LogMgr::execute_command(2, &rec), -1);
	EXPECT_EQ(LogMgr::execute_command(1, nullptr), -1);

	// The host's own manager is made on demand, as a file target.
	const std::string path = open_log();
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	rec._cache_flag = 1;
	rec._msg = "cached";
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	// The start line and the first record; the second waits in the cache because of its flag.
	EXPECT_EQ(split_lines(read_file(path)).size(), 2u);
	EXPECT_THAT(logged_lines(path), ElementsAre(
		"plug\tERROR\tfrom plug-in\ts\tf\t9\t\t", "plug\tERROR\tcached\ts\tf\t9\t\t"));

	// A host that is itself a plug-in passes the record on.
	LogMgr::force_destroy();
	plx_test::LogCapture log;
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	EXPECT_THAT(log.messages(), ElementsAre("cached"));
}

// The receiver is a plain function pointer that cannot capture a test's local variable, so the
// entries collect here.
std::vector<std::pair<int, std::string>> g_syslog_entries;

void receive_syslog(int priority, char const* text)
{
	g_syslog_entries.emplace_back(priority, text);
}

TEST_F(LogManager, system_log_gets_each_level_at_its_priority)
{
	g_syslog_entries.clear();
	brn::zlog::LogMgrImpl::set_syslog_receiver(&receive_syslog);
	LogMgr::create_as_syslog("plx-test");
	EXPECT_EQ(LogMgr::use_instance().get_target(), LogMgr::Target_SYSLOG);
	EXPECT_STREQ(LogMgr::use_instance().get_prefix(), "main");
	// Eight writes give six entries, as levels 0 and 9 are dropped. The level doubles as the line
	// number, so the last field tells which write an entry comes from.
	for (int level : { 0, 1, 2, 3, 4, 5, 6, 9 })
	{
		LogMgr::use_instance().write(static_cast<Debugger::Level>(level), "m", "s", "f", level);
	}
	brn::zlog::LogMgrImpl::set_syslog_receiver(nullptr);
	// PANIC maps to priority 0, ERROR to 3, WARNING to 4, INFO to 6, and both DEBUG and ASSERT to
	// 7; the text carries no level name.
	EXPECT_THAT(g_syslog_entries, ElementsAre(
		std::make_pair(0, std::string("main m s f 1")),
		std::make_pair(3, std::string("main m s f 2")),
		std::make_pair(4, std::string("main m s f 3")),
		std::make_pair(6, std::string("main m s f 4")),
		std::make_pair(7, std::string("main m s f 5")),
		std::make_pair(7, std::string("main m s f 6"))));
}

TEST(LogManagerEscape, every_slash_is_doubled)
{
	// The string changes in place and escaped text is not recognised: a second call turns 2
	// slashes into 4, so escape a text once.
	std::string s = "a/b";
	LogMgr::escape_slash(s);
	EXPECT_EQ(s, "a//b");
	LogMgr::escape_slash(s);
	EXPECT_EQ(s, "a////b");
	std::string t = "/x//";
	LogMgr::escape_slash(t);
	EXPECT_EQ(t, "//x////");
}

TEST(LogManagerDeathTest, dump_abort_logs_and_ends_the_process)
{
	// No fixture cleans up here. The write runs in a child process, so this process keeps its
	// manager and has to remove it below.
	LogMgr::force_destroy();
	LogMgr::create_as_printf(LogMgr::Config());
	EXPECT_DEATH(LogMgr::use_instance().write_dump_abort(Debugger::Level_PANIC, "fatal", "s", "f", 1), "");
	LogMgr::force_destroy();
}

}  // namespace
