/*
 * Checks MacFile against real files: creation from a folder and a name, reading and writing under
 * the different open modes, and the error codes and log lines of failures. An object keeps one
 * position that read and write both advance and that outlives close(), so many tests open,
 * transfer and close in order and then compare the bytes on disk through read_all. Where a failure
 * is logged, the captured lines tell which step it was.
 */
#include "sys/sys_linux/MacFile.h"

#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

using sys::MacFile;

namespace
{

// A missing or unreadable file comes back as an empty string, the same as an empty file.
std::string read_all(std::string const& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_all(std::string const& path, std::string const& content)
{
	// The temporary stream is closed at the end of the statement, so the content is written out
	// before the caller opens the file.
	std::ofstream(path, std::ios::binary) << content;
}

bool has_line(plx_test::LogCapture const& log, int level, std::string const& msg)
{
	for (auto const& l : log.lines())
	{
		if (l.level == level && l.msg == msg)
		{
			return true;
		}
	}
	return false;
}

class MacFileTest : public ::testing::Test
{
protected:
	// The file "f" holding content, opened in a reading mode and read up to skip.
	std::unique_ptr<MacFile> open_at(std::string const& content, MacFile::OpenMode mode, long skip)
	{
		write_all(_dir.file("f"), content);
		auto file = std::make_unique<MacFile>(_dir.file("f"));
		EXPECT_EQ(MacFile::Error_OK, file->open(mode));
		// The first skip bytes are read and thrown away to move the position; content must be at
		// least that long, since a short read is an error.
		std::string buf(size_t(skip), '\0');
		EXPECT_EQ(MacFile::Error_OK, file->read(buf.data(), skip));
		return file;
	}

	plx_test::TempDir _dir;
	plx_test::LogCapture _log;
};

}  // namespace

TEST_F(MacFileTest, made_from_a_folder_and_a_name_the_file_exists_empty_and_an_old_one_is_kept)
{
	MacFile fresh(_dir.path(), "k");
	EXPECT_EQ(_dir.file("k"), fresh.get_file_ref());
	struct stat st {};
	ASSERT_EQ(0, ::stat(_dir.file("k").c_str(), &st));
	EXPECT_EQ(0, st.st_size);
	EXPECT_TRUE(has_line(_log, 4, "MacFile::MacFile ctor from parent_ref..."));

	write_all(_dir.file("old"), "keep");
	MacFile old(_dir.path(), "old");
	EXPECT_EQ("keep", read_all(_dir.file("old")));
}

TEST_F(MacFileTest, reads_and_writes_move_one_position_kept_across_close_and_open)
{
	MacFile file(_dir.path(), "f");
	ASSERT_EQ(MacFile::Error_OK, file.open(MacFile::OpenMode_WRITE));
	EXPECT_EQ(MacFile::Error_OK, file.write("abcd", 4));
	EXPECT_EQ(MacFile::Error_OK, file.write("efgh", 4));
	EXPECT_EQ(MacFile::Error_OK, file.close());
	EXPECT_EQ("abcdefgh", read_all(_dir.file("f")));

	// The position stays at 8: a fresh object reads from the start.
	MacFile reader(_dir.file("f"));
	ASSERT_EQ(MacFile::Error_OK, reader.open(MacFile::OpenMode_READ));
	char buf [8] = {};
	EXPECT_EQ(MacFile::Error_OK, reader.read(buf, 4));
	EXPECT_EQ("abcd", std::string(buf, 4));
	EXPECT_EQ(MacFile::Error_OK, reader.close());
	// After four bytes, close and reopen, reading resumes at offset 4, hence "ef" and not "ab".
	ASSERT_EQ(MacFile::Error_OK, reader.open(MacFile::OpenMode_READ));
	EXPECT_EQ(MacFile::Error_OK, reader.read(buf, 2));
	EXPECT_EQ("ef", std::string(buf, 2));
}

TEST_F(MacFileTest, writing_never_shortens_the_file)
{
	auto file = open_at("abcdefgh", MacFile::OpenMode_READ_WRITE, 0);
	// Overwrites offsets 0 and 1 and leaves the position at 2, where the read picks up "cd".
	EXPECT_EQ(MacFile::Error_OK, file->write("XY", 2));
	char buf [2] = {};
	EXPECT_EQ(MacFile::Error_OK, file->read(buf, 2));
	EXPECT_EQ("cd", std::string(buf, 2));
	file->close();
	EXPECT_EQ("XYcdefgh", read_all(_dir.file("f")));
}

TEST_F(MacFileTest, reading_past_the_end_fails_and_keeps_the_position)
{
	auto file = open_at("abcdefgh", MacFile::OpenMode_READ, 4);
	char buf [8] = {};
	// Position 4 of 8 leaves four bytes, so asking for 8 fails as a whole. The next read still
	// gets "efgh", which shows that the position did not move.
	EXPECT_EQ(MacFile::Error_READ, file->read(buf, 8));
	EXPECT_TRUE(has_line(_log, 2, "MacFile::read : FSReadFork failed with error -39"));
	EXPECT_EQ(MacFile::Error_OK, file->read(buf, 4));
	EXPECT_EQ("efgh", std::string(buf, 4));
	EXPECT_EQ(MacFile::Error_OK, file->read(buf, 0));
}

TEST_F(MacFileTest, operations_outside_their_mode_are_refused_and_change_nothing)
{
	write_all(_dir.file("f"), "abcd");
	MacFile file(_dir.file("f"));
	char buf [4] = {};
	// A file not yet opened answers read and write with Error_WRONG_MODE; Error_NOT_OPEN comes
	// from close.
	EXPECT_EQ(MacFile::Error_WRONG_MODE, file.read(buf, 4));
	EXPECT_EQ(MacFile::Error_WRONG_MODE, file.write("x", 1));

	ASSERT_EQ(MacFile::Error_OK, file.open(MacFile::OpenMode_READ));
	EXPECT_EQ(MacFile::Error_WRONG_MODE, file.write("zz", 2));
	EXPECT_EQ(MacFile::Error_OK, file.close());
	EXPECT_EQ(MacFile::Error_NOT_OPEN, file.close());
	EXPECT_EQ("abcd", read_all(_dir.file("f")));

	ASSERT_EQ(MacFile::Error_OK, file.open(MacFile::OpenMode_WRITE));
	EXPECT_EQ(MacFile::Error_WRONG_MODE, file.read(buf, 1));
}

TEST_F(MacFileTest, open_failures)
{
	MacFile missing(_dir.file("none"));
	EXPECT_EQ(MacFile::Error_OPEN, missing.open(MacFile::OpenMode_READ));
	EXPECT_TRUE(has_line(_log, 2, "MacFile::open : FSOpenFork failed with error -43"));
	EXPECT_EQ(MacFile::Error_NOT_OPEN, missing.close());

	// A folder has no data to open.
	MacFile folder(_dir.path());
	EXPECT_EQ(MacFile::Error_OPEN, folder.open(MacFile::OpenMode_READ));

	// A second open would leave the first descriptor behind.
	write_all(_dir.file("f"), "abcd");
	MacFile twice(_dir.file("f"));
	ASSERT_EQ(MacFile::Error_OK, twice.open(MacFile::OpenMode_READ));
	EXPECT_EQ(MacFile::Error_OPEN, twice.open(MacFile::OpenMode_READ));
	char buf [4] = {};
	EXPECT_EQ(MacFile::Error_OK, twice.read(buf, 4));

	MacFile corrupted(_dir.file("f"));
	// A value outside the enum is logged and open still answers Error_OK, but reading is then
	// refused.
	EXPECT_EQ(MacFile::Error_OK, corrupted.open(MacFile::OpenMode(7)));
	EXPECT_TRUE(has_line(_log, 1, "MacFile::open : corrupted open_mode = 7"));
	EXPECT_EQ(MacFile::Error_WRONG_MODE, corrupted.read(buf, 1));
}

TEST_F(MacFileTest, a_file_that_cannot_be_created_is_logged)
{
	// Nothing can be created in a process folder, whoever runs the test.
	MacFile file("/proc/self", "k");
	ASSERT_FALSE(_log.lines().empty());
	EXPECT_EQ(1, _log.lines().back().level);
	// Position 0 means that the message starts with this text; the error number after it is left
	// open.
	EXPECT_EQ(0u, _log.lines().back().msg.find("MacFile::MacFile : FSCreateFileUnicode failed with error "));
	EXPECT_EQ(MacFile::Error_OPEN, file.open(MacFile::OpenMode_READ));
}

TEST_F(MacFileTest, a_failed_write_cuts_the_file_back_to_the_position)
{
	auto file = open_at("abcdefgh", MacFile::OpenMode_READ_WRITE, 2);

	// Files may not grow past 10 bytes for the moment: the write stops there.
	const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit old_lim {};
	ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old_lim));
	rlimit lim = old_lim;
	lim.rlim_cur = 10;
	ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &lim));
	// From position 2 only eight of the twelve bytes fit below the limit of 10. With SIGXFSZ
	// ignored the system call fails instead of ending the process, and write must then cut off the
	// bytes that did get in.
	const MacFile::Error err = file->write("0123456789ab", 12);
	::setrlimit(RLIMIT_FSIZE, &old_lim);
	std::signal(SIGXFSZ, old_handler);

	EXPECT_EQ(MacFile::Error_WRITE, err);
	// Cutting back to position 2 also drops the old "cdefgh"; the next write continues from there.
	EXPECT_EQ("ab", read_all(_dir.file("f")));
	EXPECT_EQ(MacFile::Error_OK, file->write("cd", 2));
	file->close();
	EXPECT_EQ("abcd", read_all(_dir.file("f")));
}

TEST_F(MacFileTest, a_write_whose_cut_back_fails_too)
{
	// /dev/full refuses each write with a full-disk error and, being a device, cannot be resized
	// either, so both steps of write fail and the log holds a line for each.
	MacFile file("/dev/full");
	ASSERT_EQ(MacFile::Error_OK, file.open(MacFile::OpenMode_WRITE));
	EXPECT_EQ(MacFile::Error_WRITE_RESIZE, file.write("abcd", 4));
	EXPECT_TRUE(has_line(_log, 2, "MacFile::write : FSWriteFork failed with error -34"));
	EXPECT_TRUE(has_line(_log, 2, "MacFile::write : FSSetForkSize failed with error -50"));
}
