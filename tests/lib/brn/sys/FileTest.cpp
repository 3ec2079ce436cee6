/*
 * Checks File against real files in a temporary folder: which flags open what, how the lock, the
 * symbolic link rule and the umask act, and which code and log message a failure gives. A fixture
 * test opens a File, calls it, then drains the captured log with take_errors, so an assertion sees
 * just the messages logged since the last drain. Calls that fail on purpose therefore need a drain
 * before the next check of messages. Files are also read back or looked up without File, to show
 * that a refused open left the disk as it was.
 */
#include "brn/sys/File.h"

#include "brn/zlog/Debugger.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using brn::sys::File;

namespace
{

namespace fs = std::filesystem;

typedef brn::zlog::Debugger Dbg;

void write_file(std::string const& path, std::string const& content)
{
	// The temporary stream closes at the end of the statement, so the bytes are in the file before
	// the caller goes on. An existing file is cut first.
	std::ofstream(path, std::ios::binary) << content;
}

std::string read_whole_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	// Reads raw bytes, blanks included; a file that cannot be opened gives an empty string.
	return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const long FLAGS_READ = File::make_flags(true, false, false, false);
const long FLAGS_WRITE = File::make_flags(false, true, false, false);
const long FLAGS_NEW = File::make_flags(false, true, true, true);

// A folder with a 4-byte file "data"; the test's umask comes back at the end.
class FileTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Set before the file is made, so "data" gets mode 0600. The value also differs from the
		// one open sets, which lets a test see that change.
		_old_mask = ::umask(077);
		write_file(path("data"), "abcd");
	}

	void TearDown() override { ::umask(_old_mask); }

	std::string path(std::string const& name) const { return _dir.file(name); }

	// The messages logged at ERROR level or above since the last call.
	std::vector<std::string> take_errors()
	{
		std::vector<std::string> msgs;
		for (auto const& l : _log.lines())
		{
			// A lower number is a graver level.
			if (l.level <= Dbg::Level_ERROR)
			{
				msgs.push_back(l.msg);
			}
		}
		_log.clear();
		return msgs;
	}

	plx_test::TempDir _dir;
	plx_test::LogCapture _log;
	mode_t _old_mask = 0;
};

}  // namespace

TEST(File, make_flags_ors_the_values_of_the_flags_given)
{
	EXPECT_EQ(0, File::make_flags(false, false, false, false));
	EXPECT_EQ(1, File::make_flags(true, false, false, false));
	EXPECT_EQ(2, File::make_flags(false, true, false, false));
	EXPECT_EQ(4, File::make_flags(false, false, true, false));
	EXPECT_EQ(8, File::make_flags(false, false, false, true));
	EXPECT_EQ(14, File::make_flags(false, true, true, true));
	EXPECT_EQ(15, File::make_flags(true, true, true, true));
}

TEST_F(FileTest, flags_without_write_are_refused_with_every_reason_logged)
{
	const std::string no_rw = "Cannot open with no read and no write permission";
	const std::string no_ce = "We forbid opening a file with create or erase flags if no write flag.";
	const struct
	{
		long flags;
		std::vector<std::string> msgs;
	} cases[] = {
		{ 0, { no_rw } },
		{ 9, { no_ce } },
		{ 5, { no_ce } },
		{ 4, { no_rw, no_ce } },
		{ 8, { no_rw, no_ce } },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.flags);
		File f;
		EXPECT_EQ(File::Err_OPEN, f.open(path("data").c_str(), c.flags));
		EXPECT_EQ(c.msgs, take_errors());
		EXPECT_EQ(File::Err_CLOSE, f.close());  // nothing was opened
		// The failed close logs as well, and its message must not reach the next case.
		take_errors();
	}
	// Flags 8 and 9 ask for erase; the refusal must come before the file is cut.
	EXPECT_EQ("abcd", read_whole_file(path("data")));
}

TEST_F(FileTest, a_new_file_is_written_read_back_and_measured)
{
	File f;
	ASSERT_EQ(0, f.open(path("new").c_str(), FLAGS_NEW));
	std::vector<unsigned char> bytes(100);
	for (size_t k = 0; k < bytes.size(); ++k)
	{
		// Wraps at 256, so k = 37 gives 259 - 256 = 3. The 100 values still differ from each
		// other, so a lost or swapped byte shows.
		bytes [k] = static_cast<unsigned char>(k * 7);
	}
	EXPECT_EQ(0, f.write(bytes.data(), 60));
	EXPECT_EQ(0, f.write(bytes.data() + 60, 40));
	long long len = -1;
	EXPECT_EQ(0, f.get_length(len));  // flushed first, since it was opened for writing
	EXPECT_EQ(100, len);
	EXPECT_EQ(0, f.close());
	EXPECT_TRUE(take_errors().empty());

	struct stat st {};
	ASSERT_EQ(0, ::stat(path("new").c_str(), &st));
	EXPECT_EQ(0600u, st.st_mode & 0777);
	// umask can only be read by setting it, so this call fetches the mask left by open and puts
	// back 077.
	const mode_t mask = ::umask(077);
	EXPECT_EQ(022u, mask);  // set by open, for the whole process

	std::vector<unsigned char> back(100);
	ASSERT_EQ(0, f.open(path("new").c_str(), FLAGS_READ));
	EXPECT_EQ(0, f.read(back.data(), 100));
	EXPECT_EQ(bytes, back);
	// The position is at the end by now, yet asking for 0 bytes is no read past the end.
	EXPECT_EQ(0, f.read(back.data(), 0));
}

TEST_F(FileTest, create_opens_an_existing_file_and_erase_empties_it)
{
	{
		File f;
		ASSERT_EQ(0, f.open(path("data").c_str(), File::make_flags(false, true, true, false)));
		unsigned char buf [2] = {};
		EXPECT_EQ(0, f.read(buf, 2));  // write implies read
		EXPECT_EQ('a', buf [0]);
		long long len = 0;
		// Two bytes were read, but the length is that of the whole file, 4, not the 2 left.
		EXPECT_EQ(0, f.get_length(len));
		EXPECT_EQ(4, len);
	}
	// The first File is destroyed by now; its write lock would make this open fail.
	File f;
	ASSERT_EQ(0, f.open(path("data").c_str(), FLAGS_NEW));
	long long len = -1;
	EXPECT_EQ(0, f.get_length(len));
	EXPECT_EQ(0, len);
	EXPECT_TRUE(take_errors().empty());
}

TEST_F(FileTest, without_create_a_missing_file_is_not_made)
{
	File f;
	EXPECT_EQ(File::Err_OPEN, f.open(path("missing").c_str(), FLAGS_WRITE));
	EXPECT_FALSE(fs::exists(path("missing")));
	const auto errors = take_errors();
	ASSERT_EQ(1u, errors.size());
	// find gives 0 only when the message starts with this text; the flag value after it is left
	// unchecked.
	EXPECT_EQ(0u, errors [0].find("::open () failed. File : " + path("missing") + ". errno : 2 - No such file or directory open flags : "));
	EXPECT_EQ(File::Err_OPEN, f.open(nullptr, FLAGS_READ));
}

// A caller that tells the user why a file could not be written reads the
// system's reason, that of the create itself when the file could not be made.
TEST_F(FileTest, a_failed_open_keeps_the_systems_reason)
{
	fs::create_symlink(path("data"), path("link"));
	// Each path breaks in another way: no parent folder, a file used as a folder, a link in last
	// place, and a name of 300 characters, above the 255 that common Linux file systems allow.
	const struct
	{
		std::string name;
		long flags;
		int err;
	} cases [] = {
		{ "missing/new", FLAGS_NEW, ENOENT },
		{ "data/new", FLAGS_NEW, ENOTDIR },
		{ "link", FLAGS_NEW, ELOOP },
		{ std::string(300, 'n'), FLAGS_NEW, ENAMETOOLONG },
	};
	for (auto const& c : cases)
	{
		File f;
		EXPECT_EQ(0, f.get_sys_error());
		EXPECT_EQ(File::Err_OPEN, f.open(path(c.name).c_str(), c.flags)) << c.name;
		EXPECT_EQ(c.err, f.get_sys_error()) << c.name;
	}
	take_errors();
}

TEST_F(FileTest, a_symbolic_link_in_last_place_is_never_opened)
{
	fs::create_symlink(path("data"), path("link"));
	for (long flags : { FLAGS_READ, FLAGS_WRITE, FLAGS_NEW })
	{
		SCOPED_TRACE(flags);
		File f;
		EXPECT_EQ(File::Err_OPEN, f.open(path("link").c_str(), flags));
		const auto errors = take_errors();
		ASSERT_EQ(1u, errors.size());
		// 40 is ELOOP on Linux, what open gives for a link it was told not to follow.
		EXPECT_NE(std::string::npos, errors [0].find("errno : 40 - "));
	}
	EXPECT_EQ("abcd", read_whole_file(path("data")));
	EXPECT_TRUE(fs::is_symlink(path("link")));
}

TEST_F(FileTest, a_writer_locks_the_file_against_other_writers_until_it_closes)
{
	auto holder = std::make_unique<File>();
	ASSERT_EQ(0, holder->open(path("data").c_str(), FLAGS_WRITE));

	File other;
	// Two File objects in one process already shut each other out, so no second process is needed.
	EXPECT_EQ(File::Err_OPEN, other.open(path("data").c_str(), FLAGS_WRITE));
	EXPECT_EQ(File::Err_OPEN, other.open(path("data").c_str(), FLAGS_NEW));
	EXPECT_EQ("abcd", read_whole_file(path("data")));  // the refused erase cut nothing
	EXPECT_EQ(2u, take_errors().size());

	// Readers take no lock.
	EXPECT_EQ(0, other.open(path("data").c_str(), FLAGS_READ));
	EXPECT_EQ(0, other.close());

	holder.reset();  // the destructor closes and unlocks
	EXPECT_EQ(0, other.open(path("data").c_str(), FLAGS_WRITE));
}

TEST_F(FileTest, a_second_open_is_refused_and_the_first_stays)
{
	File f;
	ASSERT_EQ(0, f.open(path("data").c_str(), FLAGS_READ));
	EXPECT_EQ(File::Err_OPEN, f.open(path("new").c_str(), FLAGS_NEW));
	// The flag checks run before the check for an open file and do not end the call, which is why
	// this one logs two messages.
	EXPECT_EQ(File::Err_OPEN, f.open(path("new").c_str(), 0));
	EXPECT_EQ(std::vector<std::string>({
		"self already opened",
		"Cannot open with no read and no write permission",
		"self already opened" }), take_errors());
	EXPECT_FALSE(fs::exists(path("new")));
	unsigned char buf [4] = {};
	EXPECT_EQ(0, f.read(buf, 4));
	EXPECT_EQ('d', buf [3]);
}

TEST_F(FileTest, reading_past_the_end_keeps_what_came)
{
	File f;
	ASSERT_EQ(0, f.open(path("data").c_str(), FLAGS_READ));
	unsigned char buf [10] = {};
	// Ten bytes asked, four there: the code reports the shortfall, and buf still holds the four.
	EXPECT_EQ(File::Err_READ_PAST_END, f.read(buf, 10));
	EXPECT_EQ(std::string("abcd"), std::string(reinterpret_cast<char*>(buf), 4));
	EXPECT_EQ(std::vector<std::string>({
		"read(): Attempt to read file \"" + path("data") + "\" past its end. Requested 10 bytes, read 4." }),
		take_errors());
}

TEST_F(FileTest, failures_of_reads_and_writes_give_their_codes)
{
	unsigned char buf [4] = {};
	File f;
	ASSERT_EQ(0, f.open(path("data").c_str(), FLAGS_READ));
	EXPECT_EQ(File::Err_WRITE, f.write(buf, 4));  // a stream for reading only
	EXPECT_EQ(File::Err_READ, f.read(buf, -1));
	EXPECT_EQ(File::Err_WRITE, f.write(buf, -1));
	EXPECT_EQ(File::Err_READ, f.read(nullptr, 4));
	EXPECT_EQ(0, f.close());
	EXPECT_EQ("::fwrite failed for file \"" + path("data") + "\".", take_errors().at(0));

	// A folder opens for reading on this system, but gives no bytes.
	ASSERT_EQ(0, f.open(_dir.path().c_str(), FLAGS_READ));
	EXPECT_EQ(File::Err_READ, f.read(buf, 4));
	EXPECT_EQ(std::vector<std::string>({ "::fread failed for file \"" + _dir.path() + "\"." }), take_errors());
	EXPECT_EQ(File::Err_OPEN, File().open(_dir.path().c_str(), FLAGS_WRITE));
}

TEST_F(FileTest, a_closed_file_refuses_every_call)
{
	File f;
	unsigned char buf [4] = {};
	long long len = 123;
	EXPECT_EQ(File::Err_NOT_OPEN, f.read(buf, 4));
	EXPECT_EQ(File::Err_NOT_OPEN, f.write(buf, 4));
	EXPECT_EQ(File::Err_NOT_OPEN, f.get_length(len));
	// A failed call leaves the out value alone.
	EXPECT_EQ(123, len);
	EXPECT_EQ(File::Err_CLOSE, f.close());
	EXPECT_EQ(std::vector<std::string>({
		"File is not opened", "File is not opened", "File is not opened", "fails: self is not opened" }),
		take_errors());

	ASSERT_EQ(0, f.open(path("data").c_str(), FLAGS_READ));
	EXPECT_EQ(0, f.close());
	EXPECT_EQ(File::Err_CLOSE, f.close());
	EXPECT_EQ(File::Err_NOT_OPEN, f.read(buf, 4));
}
