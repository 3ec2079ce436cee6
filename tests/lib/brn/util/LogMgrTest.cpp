/*
 * Drives the log writer through files in the fixture's directory and compares the text read back
 * with the expected lines. A line in a file has a head with its ordinal and the seconds since the
 * writer was made, then the message, a tab, and the scope with its line number. write() brings its
 * line to the file at once, while write_cache() may hold it until the cache is full, flushed or
 * closed. Ordinals belong to the writer and not to the file, so they run on when another file is
 * opened.
 */
#include "brn/util/LogMgr.h"

#include "brn/sys/Mutex.h"

#include "lib/brn/support/LogFileFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using ::testing::ElementsAre;

class LogFileWriter : public plx_test::LogFileFixture
{
protected:
	std::string path(char const* name) const { return _dir.file(name); }

	// Belongs to the fixture, so it outlives the writers that the test bodies make as locals and
	// hand it to.
	brn::sys::Mutex _mutex;
};

TEST_F(LogFileWriter, first_line_is_log_started_with_ordinal_zero)
{
	brn::util::LogMgr log(_mutex);
	ASSERT_EQ(log.open_file(path("a.txt").c_str()), 0);
	EXPECT_EQ(log.get_filename(), path("a.txt"));
	// The tab after the message is written even when no scope follows it.
	EXPECT_EQ(read_file(path("a.txt")), head(0, "0.000") + "Log started\t\n");
}

// A file the caller opened itself (by descriptor) is written as one the
// writer opens; a failed open leaves the writer without a file.
TEST_F(LogFileWriter, a_taken_file_starts_and_takes_lines_as_an_opened_one)
{
	brn::util::LogMgr log(_mutex);
	std::FILE* const file_ptr = std::fopen(path("b.txt").c_str(), "w");
	ASSERT_NE(file_ptr, nullptr);
	// The test never closes file_ptr itself; from here on the stream is left to the writer.
	ASSERT_EQ(log.take_file(file_ptr, path("b.txt").c_str()), 0);
	EXPECT_EQ(log.get_filename(), path("b.txt"));
	log.write("msg", "f", 7);
	EXPECT_THAT(split_lines(read_file(path("b.txt"))), ElementsAre(
		head(0, "0.000") + "Log started\t",
		head(1, "0.000") + "msg\tf, 7"));

	// A null stream is a failed take: it returns -1, empties the name and lets b.txt go. The next
	// line reaches no file, so b.txt stays at two lines.
	EXPECT_EQ(log.take_file(nullptr, path("c.txt").c_str()), -1);
	EXPECT_EQ(log.get_filename(), "");
	log.write("lost", "f", 8);
	EXPECT_EQ(split_lines(read_file(path("b.txt"))).size(), 2u);
}

TEST_F(LogFileWriter, line_carries_seconds_since_creation_scope_and_line_number)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	advance_clock(2.5);
	log.write("msg", "f", 7);
	log.write("zero", "f", 0);
	log.write("minus", "f", -1);
	log.write("", "", 3);
	// All four writes happen 2.5 seconds after creation. A line number is printed only when
	// positive: 7 and 3 appear, while 0 and -1 leave the bare scope. An empty scope does not
	// suppress the number, hence "\t, 3".
	EXPECT_THAT(split_lines(read_file(path("a.txt"))), ElementsAre(
		head(0, "0.000") + "Log started\t",
		head(1, "2.500") + "msg\tf, 7",
		head(2, "2.500") + "zero\tf",
		head(3, "2.500") + "minus\tf",
		head(4, "2.500") + "\t, 3"));
}

TEST_F(LogFileWriter, cache_is_written_out_when_a_64th_line_would_not_fit)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	const std::string first = read_file(path("a.txt"));
	for (int k = 0; k < 63; ++k)
	{
		log.write_cache(("line " + std::to_string(k)).c_str(), "", -1);
	}
	// After 63 cached lines the writer asks for a flush but has not done it, so the file still
	// holds the start line alone.
	EXPECT_TRUE(log.needs_flush());
	EXPECT_EQ(read_file(path("a.txt")), first);

	log.write_cache("line 63", "", -1);
	auto lines = split_lines(read_file(path("a.txt")));
	ASSERT_EQ(lines.size(), 64u);
	EXPECT_EQ(lines[63], head(63, "0.000") + "line 62\t");

	log.flush();
	lines = split_lines(read_file(path("a.txt")));
	ASSERT_EQ(lines.size(), 65u);
	EXPECT_EQ(lines[64], head(64, "0.000") + "line 63\t");
}

TEST_F(LogFileWriter, nothing_is_written_after_the_millionth_line)
{
	brn::util::LogMgr log(_mutex);
	// Without a file the lines are consumed and counted, nothing more.
	for (long k = 0; k < brn::util::LogMgr::LINE_LIMIT - 1; ++k)
	{
		// The loop uses up ordinals 0 to LINE_LIMIT - 2, which leaves exactly one, 999999, for the
		// start line that open_file writes below.
		log.write_cache("x", "", -1);
	}
	log.flush();
	ASSERT_EQ(log.open_file(path("a.txt").c_str()), 0);
	const std::string text = read_file(path("a.txt"));
	EXPECT_EQ(text, head(999999, "0.000") + "Log started\t\n");

	// No ordinal is left, so both ways of writing drop their line and the file text stays as it
	// was.
	log.write("too late", "", -1);
	log.write_cache("too late", "", -1);
	log.flush();
	EXPECT_EQ(read_file(path("a.txt")), text);
}

TEST_F(LogFileWriter, auxiliary_stream_gets_the_bare_message)
{
	char* buf_ptr = nullptr;
	size_t len = 0;
	// The buffer pointer and length are only brought up to date when the stream is flushed or
	// closed. Reading them right after a write therefore also shows that the writer flushes the
	// stream.
	FILE* aux = open_memstream(&buf_ptr, &len);
	ASSERT_NE(aux, nullptr);
	{
		// The inner block ends the writer before the stream is closed, so its destructor cannot
		// meet a closed stream.
		brn::util::LogMgr log(_mutex);
		log.use_aux_stream(aux);
		log.write("hello", "scope", 5);
		EXPECT_EQ(std::string(buf_ptr, len), "hello\t\n");

		log.write_cache("cached", "", -1);
		// Leaving the stream first writes out what is still cached, so "cached" arrives without a
		// flush, while "gone" comes too late.
		log.stop_using_aux_stream();
		EXPECT_EQ(std::string(buf_ptr, len), "hello\t\ncached\t\n");
		log.write("gone", "", -1);
	}
	std::fclose(aux);
	EXPECT_EQ(std::string(buf_ptr), "hello\t\ncached\t\n");
	// The memory made by open_memstream is the caller's to free, once the stream is closed.
	std::free(buf_ptr);
}

TEST_F(LogFileWriter, second_file_closes_the_first_and_ordinals_go_on)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	log.write_cache("cached", "", -1);
	// Opening another file first empties the cache into the current one. "cached" thus lands in
	// a.txt with ordinal 1, and the start line of b.txt goes on with 2.
	log.open_file(path("b.txt").c_str());
	EXPECT_THAT(split_lines(read_file(path("a.txt"))), ElementsAre(
		head(0, "0.000") + "Log started\t",
		head(1, "0.000") + "cached\t"));
	EXPECT_EQ(read_file(path("b.txt")), head(2, "0.000") + "Log started\t\n");
}

TEST_F(LogFileWriter, failed_open_leaves_no_file)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	// The open fails for want of the directory, but a.txt has been given up all the same: it keeps
	// its start line and the next write goes nowhere.
	EXPECT_EQ(log.open_file(path("missing/b.txt").c_str()), -1);
	EXPECT_EQ(log.get_filename(), "");
	log.write("dropped", "", -1);
	EXPECT_EQ(split_lines(read_file(path("a.txt"))).size(), 1u);
}

// A log left by an earlier instance starts over empty whatever stands at the
// path: a plain file keeps its permissions, a link stays a link and its
// target is what starts over, a second link to the file sees the new lines.
TEST_F(LogFileWriter, an_earlier_log_starts_over_and_keeps_what_stands_at_the_path)
{
	enum class Kind { PLAIN, SYMLINK, HARD_LINK };
	const struct { Kind kind; mode_t mode; } table[] =
	{
		{ Kind::PLAIN, 0600 }, { Kind::PLAIN, 0644 }, { Kind::SYMLINK, 0640 }, { Kind::HARD_LINK, 0600 },
	};
	int n = 0;
	for (auto const& t : table)
	{
		const std::string at = path(("log" + std::to_string(n)).c_str());
		const std::string other = path(("other" + std::to_string(n)).c_str());
		++n;
		// Behind a symbolic link the old log is the link's target, so its content is created under
		// the other name; otherwise it stands at the path itself.
		const std::string old_file = (t.kind == Kind::SYMLINK) ? other : at;
		{
			std::ofstream f(old_file, std::ios::binary);
			// Far longer than the two new lines, so a rest of the old text would show if the file
			// were overwritten without being emptied.
			f << std::string(5000, 'x') << "\n";
		}
		// Sets the mode explicitly, because the one given at creation depends on the umask.
		ASSERT_EQ(::chmod(old_file.c_str(), t.mode), 0);
		if (t.kind == Kind::SYMLINK)
		{
			ASSERT_EQ(::symlink(other.c_str(), at.c_str()), 0);
		}
		else if (t.kind == Kind::HARD_LINK)
		{
			ASSERT_EQ(::link(at.c_str(), other.c_str()), 0);
		}

		brn::util::LogMgr log(_mutex);
		ASSERT_EQ(log.open_file(at.c_str()), 0);
		log.write("new", "", -1);
		const std::vector<std::string> want { head(0, "0.000") + "Log started\t", head(1, "0.000") + "new\t" };
		EXPECT_EQ(split_lines(read_file(at)), want) << n;
		struct stat st {};
		// lstat looks at the entry itself and tells whether the link is still there. The stat
		// below follows it, so the mode compared is that of the target.
		ASSERT_EQ(::lstat(at.c_str(), &st), 0);
		EXPECT_EQ(S_ISLNK(st.st_mode), t.kind == Kind::SYMLINK) << n;
		ASSERT_EQ(::stat(at.c_str(), &st), 0);
		EXPECT_EQ(st.st_mode & 0777, t.mode) << n;
		if (t.kind != Kind::PLAIN)
		{
			// The other name shows that the file was emptied in place: a new file put at the path
			// would leave the old text here.
			EXPECT_EQ(split_lines(read_file(other)), want) << n;
		}
	}
}

// A log this user may not write is refused and kept as it is, as fopen
// would have it (the owner of every right, root, may write it).
TEST_F(LogFileWriter, a_read_only_log_is_refused_and_kept)
{
	const std::string at = path("read_only.txt");
	{
		std::ofstream f(at, std::ios::binary);
		f << "kept\n";
	}
	ASSERT_EQ(::chmod(at.c_str(), 0444), 0);
	const bool writable = (::access(at.c_str(), W_OK) == 0);
	brn::util::LogMgr log(_mutex);
	EXPECT_EQ(log.open_file(at.c_str()), writable ? 0 : -1);
	// Runs after either outcome, so also when the open failed and no file is held.
	log.close_file();
	struct stat st {};
	ASSERT_EQ(::stat(at.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0444u);
	if (! writable)
	{
		EXPECT_EQ(read_file(at), "kept\n");
	}
}

TEST_F(LogFileWriter, closing_writes_the_cache_out)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	log.write_cache("one", "", -1);
	// Writes the cache out but keeps the file name, unlike close_file() further down, which also
	// clears it.
	log.close_file_no_guard();
	EXPECT_EQ(log.get_filename(), path("a.txt"));
	EXPECT_EQ(split_lines(read_file(path("a.txt"))).size(), 2u);

	log.open_file(path("b.txt").c_str());
	log.write_cache("two", "", -1);
	log.close_file();
	EXPECT_EQ(log.get_filename(), "");
	EXPECT_EQ(split_lines(read_file(path("b.txt"))).size(), 2u);

	{
		brn::util::LogMgr other(_mutex);
		other.open_file(path("c.txt").c_str());
		// The block ends with this line still cached; the destructor has to write it out.
		other.write_cache("three", "", -1);
	}
	EXPECT_EQ(split_lines(read_file(path("c.txt"))).size(), 2u);
}

TEST_F(LogFileWriter, long_texts_are_cut_at_1023_characters)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	const std::string msg(2000, 'm');
	const std::string scope(1500, 's');
	log.write(msg.c_str(), scope.c_str(), -1);
	const auto lines = split_lines(read_file(path("a.txt")));
	ASSERT_EQ(lines.size(), 2u);
	// Message and scope are cut separately, so an overlong message does not cost the tab or the
	// scope.
	EXPECT_EQ(lines[1], head(1, "0.000") + std::string(1023, 'm') + "\t" + std::string(1023, 's'));
}

TEST_F(LogFileWriter, lines_of_two_threads_arrive_whole_and_in_order)
{
	brn::util::LogMgr log(_mutex);
	log.open_file(path("a.txt").c_str());
	constexpr int nbr_lines = 3000;
	auto run = [&log](char tag) {
		for (int k = 0; k < nbr_lines; ++k)
		{
			// The tag is repeated 40 times after the number, so a line mixed from both threads
			// would not match the expected text.
			const std::string msg = std::string(1, tag) + std::to_string(k) + std::string(40, tag);
			// Every third line goes through the cache and the rest directly. A direct line must
			// not overtake cached ones, or the counts checked below would be out of order.
			if (k % 3 == 0)
			{
				// k + 1 keeps the number positive: a 0 would not be printed, and the sscanf below
				// would find five fields instead of six.
				log.write_cache(msg.c_str(), "s", k + 1);
			}
			else
			{
				log.write(msg.c_str(), "s", k + 1);
			}
		}
	};
	std::thread a(run, 'a');
	std::thread b(run, 'b');
	a.join();
	b.join();
	log.flush();

	const auto lines = split_lines(read_file(path("a.txt")));
	// One start line and 3000 lines from each thread, 6001 in all.
	ASSERT_EQ(lines.size(), 1u + 2 * nbr_lines);
	int next [2] = { 0, 0 };
	for (size_t n = 1; n < lines.size(); ++n)
	{
		long ord = -1;
		long tid = 0;
		char sec [16] = {};
		char msg [128] = {};
		char scope [8] = {};
		int line = -1;
		// The widths leave room for the terminating zero in each buffer. The longest message has 1
		// + 4 + 40 = 45 characters, well under 127.
		ASSERT_EQ(std::sscanf(lines[n].c_str(), "%ld\t%ld\t%15[0-9.]\t%127[^\t]\t%7[^,], %d", &ord, &tid, sec, msg, scope, &line), 6)
			<< lines[n];
		// Ordinals run without a gap over both threads together, while next[t] follows the lines
		// of each thread on its own.
		EXPECT_EQ(ord, static_cast<long>(n));
		const int t = (msg[0] == 'a') ? 0 : 1;
		const std::string expected = std::string(1, msg[0]) + std::to_string(next[t]) + std::string(40, msg[0]);
		ASSERT_EQ(msg, expected);
		EXPECT_EQ(line, next[t] + 1);
		++next[t];
	}
	EXPECT_EQ(next[0], nbr_lines);
	EXPECT_EQ(next[1], nbr_lines);
}

TEST_F(LogFileWriter, the_process_writer_is_one_instance)
{
	brn::util::LogMgr& a = brn::util::LogMgr::use_instance();
	EXPECT_EQ(&a, &brn::util::LogMgr::use_instance());
	brn::util::LogMgr::force_destroy();
}

}  // namespace
