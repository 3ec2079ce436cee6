#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

const int STATUS_FAILED = 255;

// Runs a program with exactly these arguments in the folder cwd; its exit
// status, or -1 when it did not exit normally.
int run_program(std::vector<std::string> const& args, std::string const& cwd)
{
	std::vector<char*> argv;
	for (auto const& a : args)
	{
		argv.push_back(const_cast<char*>(a.c_str()));
	}
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
	pid_t pid = 0;
	const int ret = posix_spawn(&pid, argv [0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (ret != 0)
	{
		return -2;
	}
	int status = 0;
	while (waitpid(pid, &status, 0) < 0)
	{
	}
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_elevox(std::vector<std::string> const& operands, std::string const& cwd)
{
	std::vector<std::string> args { ELEVOX_PATH };
	args.insert(args.end(), operands.begin(), operands.end());
	return run_program(args, cwd);
}

mode_t get_mode(std::string const& path)
{
	struct stat st {};
	return (::lstat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : mode_t(-1);
}

void write_file(std::string const& path, std::string const& content)
{
	std::ofstream(path, std::ios::binary) << content;
}

std::string read_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Every item below a folder with its kind, mode and content, to show that a
// run touched nothing.
std::map<std::string, std::string> snapshot(std::string const& dir)
{
	std::map<std::string, std::string> items;
	for (auto const& ent : fs::recursive_directory_iterator(dir))
	{
		const std::string path = ent.path().string();
		std::string desc = std::to_string(int(ent.symlink_status().type())) + ":" + std::to_string(get_mode(path));
		if (ent.is_regular_file() && !ent.is_symlink())
		{
			desc += ":" + read_file(path);
		}
		items [path.substr(dir.size())] = desc;
	}
	return items;
}

// A folder with a file, a folder holding a file, and an empty folder.
class ElevoxTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		write_file(_dir.file("file"), "file content");
		fs::create_directory(_dir.file("full"));
		write_file(_dir.file("full/inner"), "inner");
		fs::create_directory(_dir.file("empty"));
		::chmod(_dir.file("file").c_str(), 0600);
	}

	std::string path(std::string const& name) const { return _dir.file(name); }
	int run(std::vector<std::string> const& operands) const { return run_elevox(operands, _dir.path()); }

	plx_test::TempDir _dir;
};

}  // namespace

TEST_F(ElevoxTest, mkdir_makes_one_folder_and_ignores_extra_operands)
{
	const mode_t old_mask = ::umask(0);
	EXPECT_EQ(0, run({ "mkdir", path("new") }));
	EXPECT_EQ(0, run({ "mkdir", path("new2"), path("extra") }));
	::umask(old_mask);
	EXPECT_TRUE(fs::is_directory(path("new")));
	EXPECT_EQ(0775u, get_mode(path("new")));
	EXPECT_TRUE(fs::is_directory(path("new2")));
	EXPECT_FALSE(fs::exists(path("extra")));
}

TEST_F(ElevoxTest, move_takes_the_destination_first_and_replaces_a_file_there)
{
	write_file(path("target"), "old");
	EXPECT_EQ(0, run({ "move", path("target"), path("file") }));
	EXPECT_FALSE(fs::exists(path("file")));
	EXPECT_EQ("file content", read_file(path("target")));

	EXPECT_EQ(0, run({ "move", path("moved"), path("full") }));
	EXPECT_EQ("inner", read_file(path("moved/inner")));
}

TEST_F(ElevoxTest, remove_takes_a_file_or_an_empty_folder)
{
	EXPECT_EQ(0, run({ "remove", path("file") }));
	EXPECT_EQ(0, run({ "remove", path("empty") }));
	EXPECT_FALSE(fs::exists(path("file")));
	EXPECT_FALSE(fs::exists(path("empty")));
}

TEST_F(ElevoxTest, chmod_gives_each_permission_set_its_mode)
{
	const struct
	{
		char const* set;
		mode_t mode;
	} cases[] = {
		{ "resource", 0664 },
		{ "resource_shared", 0666 },
		{ "executable", 0775 },
		{ "directory", 0775 },
		{ "directory_shared", 0777 },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.set);
		ASSERT_EQ(0, ::chmod(path("file").c_str(), 0600));
		ASSERT_EQ(0, ::chmod(path("empty").c_str(), 0700));
		EXPECT_EQ(0, run({ "chmod", path("file"), c.set }));
		EXPECT_EQ(0, run({ "chmod", path("empty"), c.set, "extra" }));
		EXPECT_EQ(c.mode, get_mode(path("file")));
		EXPECT_EQ(c.mode, get_mode(path("empty")));
	}
}

TEST_F(ElevoxTest, every_failure_exits_with_255_and_touches_nothing)
{
	const std::vector<std::vector<std::string>> cases = {
		{},
		{ "" },
		{ "mkdir" },
		{ "Mkdir", path("new") },
		{ "MKDIR", path("new") },
		{ "mkdir ", path("new") },
		{ "rm", path("file") },
		{ "move", path("target") },
		{ "remove" },
		{ "chmod", path("file") },
		{ "chmod", path("file"), "rw" },
		{ "chmod", path("file"), "Resource" },
		{ "chmod", path("file"), "" },
		{ "mkdir", path("file") },
		{ "mkdir", path("empty") },
		{ "mkdir", path("missing/new") },
		{ "move", path("target"), path("missing") },
		{ "move", path("empty"), path("file") },
		{ "move", path("full"), path("empty") },
		{ "move", path("full/inner/x"), path("file") },
		{ "remove", path("missing") },
		{ "remove", path("full") },
		{ "chmod", path("missing"), "resource" },
		{ "mkdir", "" },
	};
	const auto before = snapshot(_dir.path());
	for (auto const& c : cases)
	{
		std::string trace;
		for (auto const& a : c)
		{
			trace += "[" + a + "] ";
		}
		SCOPED_TRACE(trace);
		EXPECT_EQ(STATUS_FAILED, run(c));
		EXPECT_EQ(before, snapshot(_dir.path()));
	}
}

// Arguments reach the system calls as they stand: no shell, no option parsing.
TEST_F(ElevoxTest, odd_names_are_taken_literally)
{
	const std::vector<std::string> names = {
		"with space", "-rf", "--help", "*", "$(touch pwned)", "`touch pwned`", "a;touch pwned",
		"line\nbreak", "\xff\xfe", "'quote\"",
	};
	for (auto const& name : names)
	{
		SCOPED_TRACE(name);
		EXPECT_EQ(0, run({ "mkdir", name }));
		EXPECT_TRUE(fs::is_directory(path(name)));
		EXPECT_EQ(0, run({ "chmod", name, "directory_shared" }));
		EXPECT_EQ(0777u, get_mode(path(name)));
		EXPECT_EQ(0, run({ "move", name + ".moved", name }));
		EXPECT_EQ(0, run({ "remove", name + ".moved" }));
	}
	EXPECT_FALSE(fs::exists(path("pwned")));
	EXPECT_EQ(3, std::distance(fs::directory_iterator(_dir.path()), {}));
}

TEST_F(ElevoxTest, dot_dot_components_resolve_as_the_file_system_reads_them)
{
	EXPECT_EQ(0, run({ "mkdir", "empty/../made" }));
	EXPECT_TRUE(fs::is_directory(path("made")));
	EXPECT_EQ(0, run({ "remove", path("full/../made") }));
	EXPECT_FALSE(fs::exists(path("made")));
}

TEST_F(ElevoxTest, symbolic_links_are_handled_as_links_never_as_their_targets)
{
	fs::create_symlink(path("file"), path("link"));
	const auto before = snapshot(_dir.path());
	EXPECT_EQ(STATUS_FAILED, run({ "chmod", path("link"), "resource_shared" }));
	EXPECT_EQ(STATUS_FAILED, run({ "mkdir", path("link") }));
	EXPECT_EQ(before, snapshot(_dir.path()));

	EXPECT_EQ(0, run({ "move", path("link2"), path("link") }));
	EXPECT_TRUE(fs::is_symlink(path("link2")));
	EXPECT_EQ(0, run({ "remove", path("link2") }));
	EXPECT_FALSE(fs::exists(fs::symlink_status(path("link2"))));
	EXPECT_EQ("file content", read_file(path("file")));
	EXPECT_EQ(0600u, get_mode(path("file")));

	// A link further up the path is an ordinary way to a folder.
	fs::create_directory_symlink(path("full"), path("dirlink"));
	EXPECT_EQ(0, run({ "chmod", path("dirlink/inner"), "resource" }));
	EXPECT_EQ(0664u, get_mode(path("full/inner")));
}

TEST(Elevox, the_program_carries_no_set_id_bit)
{
	struct stat st {};
	ASSERT_EQ(0, ::stat(ELEVOX_PATH, &st));
	EXPECT_EQ(0u, st.st_mode & (S_ISUID | S_ISGID));
}

// As if installed set-user-ID root and started by an ordinary user.
TEST_F(ElevoxTest, a_run_with_borrowed_rights_refuses_to_work)
{
	if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
	{
		GTEST_SKIP() << "needs root and setpriv";
	}
	const auto before = snapshot(_dir.path());
	EXPECT_EQ(STATUS_FAILED, run_program(
		{ "/usr/bin/setpriv", "--ruid=65534", "--euid=0", "--", ELEVOX_PATH, "mkdir", path("new") }, _dir.path()));
	EXPECT_EQ(STATUS_FAILED, run_program(
		{ "/usr/bin/setpriv", "--rgid=65534", "--egid=0", "--keep-groups", "--", ELEVOX_PATH, "chmod", path("file"), "resource_shared" }, _dir.path()));
	EXPECT_EQ(before, snapshot(_dir.path()));

	EXPECT_EQ(0, run_program({ "/usr/bin/setpriv", "--reuid=0", "--", ELEVOX_PATH, "mkdir", path("new") }, _dir.path()));
	EXPECT_TRUE(fs::is_directory(path("new")));
}
