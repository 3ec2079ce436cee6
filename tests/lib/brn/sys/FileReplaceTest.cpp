#include "brn/sys/FileReplace.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

namespace
{

std::string link_dest(std::string const& path)
{
	char buf [4096];
	const ssize_t len = ::readlink(path.c_str(), buf, sizeof(buf));
	return (len < 0) ? std::string() : std::string(buf, size_t(len));
}

// The names in a folder that hold a temporary name of a save.
long count_tmp_files(std::string const& folder)
{
	long nbr = 0;
	for (auto const& e : std::filesystem::directory_iterator(folder))
	{
		nbr += (e.path().filename().string().find(".tmp") != std::string::npos) ? 1 : 0;
	}
	return nbr;
}

bool save(std::string const& path, std::string const& content)
{
	FileReplace replace(path);
	{
		std::ofstream file(replace.get_tmp_path(), std::ios::binary | std::ios::trunc);
		if (!file.is_open())
		{
			return false;
		}
		file << content;
	}
	return replace.commit() == 0;
}

// A process id that ran and is gone.
pid_t dead_pid()
{
	const pid_t pid = ::fork();
	if (pid == 0)
	{
		::_exit(0);
	}
	int status = 0;
	::waitpid(pid, &status, 0);
	return pid;
}

}  // namespace

// A user who keeps a bank or settings file elsewhere and links it in expects
// the save to reach that file, and the link to stay.
TEST(FileReplace, a_save_over_a_link_writes_the_file_it_names_and_the_link_stays)
{
	struct Case
	{
		char const* what;
		char const* link_dest;   // relative to the link's folder, or absolute under the store
		bool absolute_flag;
		bool made_flag;          // the file named exists before the save
	};
	const Case cases[] = {
		{ "absolute link", "store/bank.jxv", true, true },
		{ "relative link into another folder", "../store/bank.jxv", false, true },
		{ "link beside its file", "bank2.jxv", false, true },
		{ "dangling link", "../store/new.jxv", false, false },
	};
	for (auto const& c : cases)
	{
		plx_test::TempDir dir;
		std::filesystem::create_directories(dir.file("store"));
		std::filesystem::create_directories(dir.file("home"));
		const std::string link = dir.file("home/bank.jxv");
		const std::string dest = c.absolute_flag ? dir.file(c.link_dest) : c.link_dest;
		const std::string file = std::filesystem::weakly_canonical(std::filesystem::path(dir.file("home")) / dest).string();
		if (c.made_flag)
		{
			std::ofstream(file) << "old content, longer than the new";
		}
		ASSERT_EQ(0, ::symlink(dest.c_str(), link.c_str())) << c.what;

		EXPECT_TRUE(save(link, "new")) << c.what;
		struct stat st {};
		ASSERT_EQ(0, ::lstat(link.c_str(), &st)) << c.what;
		EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what;
		EXPECT_EQ(dest, link_dest(link)) << c.what;
		EXPECT_EQ("new", read_replaced(file)) << c.what;
		EXPECT_EQ(0, count_tmp_files(dir.file("home"))) << c.what;
		EXPECT_EQ(0, count_tmp_files(std::filesystem::path(file).parent_path().string())) << c.what;
	}
}

// A chain of links that ends nowhere is refused and left alone.
TEST(FileReplace, a_link_chain_without_end_fails_the_save_and_stays)
{
	plx_test::TempDir dir;
	ASSERT_EQ(0, ::symlink("b", dir.file("a").c_str()));
	ASSERT_EQ(0, ::symlink("a", dir.file("b").c_str()));
	EXPECT_FALSE(save(dir.file("a"), "new"));
	EXPECT_EQ("b", link_dest(dir.file("a")));
	EXPECT_EQ("a", link_dest(dir.file("b")));
	EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// A file the user made private stays private, through a link too; a new
// file gets the usual mode.
TEST(FileReplace, the_mode_of_the_file_replaced_is_kept)
{
	const mode_t old_mask = ::umask(022);
	for (const mode_t mode : { mode_t(0600), mode_t(0640), mode_t(0755), mode_t(0444) })
	{
		plx_test::TempDir dir;
		const std::string target = dir.file("keys");
		std::ofstream(target) << "old";
		ASSERT_EQ(0, ::chmod(target.c_str(), mode));
		ASSERT_EQ(0, ::symlink(target.c_str(), dir.file("link").c_str()));
		for (std::string const& path : { target, dir.file("link") })
		{
			EXPECT_TRUE(save(path, "new")) << path;
			struct stat st {};
			ASSERT_EQ(0, ::stat(target.c_str(), &st));
			EXPECT_EQ(mode, st.st_mode & 07777) << std::oct << mode << " through " << path;
			EXPECT_EQ("new", read_replaced(target));
		}
	}
	plx_test::TempDir dir;
	EXPECT_TRUE(save(dir.file("fresh"), "new"));
	struct stat st {};
	ASSERT_EQ(0, ::stat(dir.file("fresh").c_str(), &st));
	EXPECT_EQ(mode_t(0644), st.st_mode & 07777);
	::umask(old_mask);
}

// Run as root (an installer's or a system service's save), the file stays
// its owner's.
TEST(FileReplace, as_root_the_owner_of_the_file_replaced_is_kept)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "needs root to give a file to another user";
	}
	plx_test::TempDir dir;
	const std::string target = dir.file("settings.cfg.txt");
	std::ofstream(target) << "old";
	ASSERT_EQ(0, ::chown(target.c_str(), 65534, 65534));
	ASSERT_EQ(0, ::chmod(target.c_str(), 0600));
	EXPECT_TRUE(save(target, "new"));
	struct stat st {};
	ASSERT_EQ(0, ::stat(target.c_str(), &st));
	EXPECT_EQ(uid_t(65534), st.st_uid);
	EXPECT_EQ(gid_t(65534), st.st_gid);
	EXPECT_EQ(mode_t(0600), st.st_mode & 07777);
}

// A host killed during saves leaves its temporary files; the next save of
// the same file removes those of processes that are gone, and nothing else.
TEST(FileReplace, a_save_removes_the_leftovers_of_processes_that_are_gone)
{
	plx_test::TempDir dir;
	const std::string target = dir.file("bank.jxv");
	std::ofstream(target) << "old";
	const std::string dead = std::to_string(dead_pid());
	const std::string live = std::to_string(::getppid());
	struct Entry
	{
		std::string name;
		bool kept_flag;
	};
	const Entry entries[] = {
		{ "bank.jxv.tmp" + dead + "_22", false },
		{ "bank.jxv.tmp" + dead + "_0", false },
		{ "bank.jxv.tmp" + live + "_3", true },           // its process runs
		{ "bank.jxv.tmp" + dead + "_22.bak", true },      // not a temporary name
		{ "bank.jxv.tmp" + dead + "_", true },
		{ "bank.jxv.tmp_22", true },
		{ "bank.jxv.tmp0_1", true },
		{ "bank.jxv.tmp99999999999999999999_1", true },
		{ "other.jxv.tmp" + dead + "_1", true },          // another file's
	};
	for (auto const& e : entries)
	{
		std::ofstream(dir.file(e.name)) << "half a bank";
	}
	// A folder of a temporary name is no leftover of a save.
	std::filesystem::create_directories(dir.file("bank.jxv.tmp" + dead + "_7"));

	EXPECT_TRUE(save(target, "new"));
	EXPECT_EQ("new", read_replaced(target));
	for (auto const& e : entries)
	{
		EXPECT_EQ(e.kept_flag, std::filesystem::exists(dir.file(e.name))) << e.name;
	}
	EXPECT_TRUE(std::filesystem::is_directory(dir.file("bank.jxv.tmp" + dead + "_7")));
}
