#include "brn/sys/FileReplace.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
