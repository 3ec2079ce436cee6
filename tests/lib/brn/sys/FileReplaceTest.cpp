#include "brn/sys/FileReplace.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using brn::sys::FileReplace;

namespace
{

std::string read_replaced(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	std::stringstream ss;
	ss << f.rdbuf();
	return ss.str();
}

}  // namespace

TEST(FileReplace, commit_replaces_the_target_whole)
{
	plx_test::TempDir dir;
	const std::string target = dir.file("t.txt");
	std::ofstream(target) << "old content that is longer";
	{
		FileReplace replace(target);
		EXPECT_EQ(dir.path(), std::filesystem::path(replace.get_tmp_path()).parent_path().string());
		EXPECT_EQ(std::filesystem::path(replace.get_tmp_path()).filename().string(), replace.get_tmp_name());
		std::ofstream(replace.get_tmp_path()) << "new";
		EXPECT_EQ("old content that is longer", read_replaced(target));
		EXPECT_EQ(0, replace.commit());
	}
	EXPECT_EQ("new", read_replaced(target));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(FileReplace, without_commit_the_target_stays_and_nothing_is_left)
{
	plx_test::TempDir dir;
	const std::string target = dir.file("t.txt");
	std::ofstream(target) << "old";
	{
		FileReplace replace(target);
		std::ofstream(replace.get_tmp_path()) << "half";
	}
	EXPECT_EQ("old", read_replaced(target));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(FileReplace, two_writers_get_distinct_names_and_a_failed_rename_reports_errno)
{
	plx_test::TempDir dir;
	FileReplace a(dir.file("t.txt"));
	FileReplace b(dir.file("t.txt"));
	EXPECT_NE(a.get_tmp_path(), b.get_tmp_path());
	EXPECT_NE(0, a.commit());  // nothing was written to the temporary file
}

// A pipe (as /dev/null or a device would be) takes the content itself: a
// rename over it would leave a plain file in its place.
TEST(FileReplace, a_target_that_is_no_plain_file_is_written_in_place_and_stays)
{
	plx_test::TempDir dir;
	const std::string target = dir.file("pipe");
	ASSERT_EQ(0, ::mkfifo(target.c_str(), 0600));
	// A reader opened first, so that the writer's open does not wait.
	const int read_fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
	ASSERT_LE(0, read_fd);
	{
		FileReplace replace(target);
		EXPECT_EQ(target, replace.get_tmp_path());
		std::ofstream(replace.get_tmp_path()) << "through";
		EXPECT_EQ(0, replace.commit());
	}
	char buf [16] {};
	const ssize_t len = ::read(read_fd, buf, sizeof(buf));
	::close(read_fd);
	const std::string got(buf, std::size_t(std::max<ssize_t>(len, 0)));
	EXPECT_EQ("through", got);
	{
		FileReplace unused(target);
	}
	struct stat st {};
	ASSERT_EQ(0, ::stat(target.c_str(), &st));
	EXPECT_TRUE(S_ISFIFO(st.st_mode));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}
