#include "OpenCopy.h"
#include "PinstTestSupport.h"

#include "brn/pinst/PathExpander.h"
#include "brn/pinst/PrivilegedOp.h"
#include "brn/zlog/Debugger.h"
#include "TestPaths.h"
#include "support/EnvVar.h"
#include "support/LinkSwapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using brn::pinst::Engine;
using brn::pinst::PathExpander;
using brn::pinst::PrivilegedOpImpl;
using pinst_test::ScriptRun;
using pinst_test::StubLauncher;
using pinst_test::TestEngine;

namespace
{

namespace fs = std::filesystem;
typedef brn::zlog::Debugger Dbg;

int mode_of(std::string const& path)
{
	struct stat st {};
	return (::stat(path.c_str(), &st) == 0) ? int(st.st_mode & 0777) : -1;
}

class PrivilegedOpTest : public ::testing::Test
{
protected:
	PrivilegedOpTest()
	{
		_res.add_elevox();
		_setup._loader_ptr = &_res.loader();
		_setup._launcher_sptr = _launcher_sptr;
		_engine_uptr = std::make_unique<TestEngine>(_setup);
	}

	brn::pinst::PrivilegedOp& op() { return _engine_uptr->use_privileged_op(); }

	pinst_test::SharedLog _log;
	pinst_test::GuiLoopScope _loop;
	pinst_test::Resources _res;
	plx_test::TempDir _dir;
	std::shared_ptr<StubLauncher> _launcher_sptr = std::make_shared<StubLauncher>();
	Engine::Setup _setup;
	std::unique_ptr<TestEngine> _engine_uptr;
};

// Every folder above the file, from the top, with the folder rights; the file
// itself is never made and existing folders keep their rights.
TEST_F(PrivilegedOpTest, complete_makes_the_missing_folders)
{
	fs::create_directories(_dir.file("a"));
	fs::permissions(_dir.file("a"), fs::perms(0700));
	EXPECT_EQ(0, op().complete(_dir.file("a/b/c/file")));
	EXPECT_EQ(0700, mode_of(_dir.file("a")));
	EXPECT_EQ(pinst_test::masked(0775), mode_of(_dir.file("a/b")));
	EXPECT_EQ(pinst_test::masked(0775), mode_of(_dir.file("a/b/c")));
	EXPECT_FALSE(fs::exists(_dir.file("a/b/c/file")));
	EXPECT_EQ(0, op().complete("file"));
	std::ofstream(_dir.file("plain")) << "x";
	EXPECT_EQ(ENOTDIR, op().complete(_dir.file("plain/sub/file")));
	EXPECT_TRUE(_launcher_sptr->_runs.empty());
}

// Rights already right need no call; a missing item answers -1.
TEST_F(PrivilegedOpTest, set_rights_and_move)
{
	PrivilegedOpImpl& impl = op().use_impl();
	std::ofstream(_dir.file("f")) << "x";
	fs::permissions(_dir.file("f"), fs::perms(0664));
	EXPECT_EQ(0, impl.set_right_resource(_dir.file("f")));
	EXPECT_EQ(0, impl.set_right_executable(_dir.file("f")));
	EXPECT_EQ(pinst_test::masked(0775), mode_of(_dir.file("f")));
	EXPECT_EQ(-1, impl.set_right_resource(_dir.file("missing")));

	// A file at the destination is replaced in one step; a non-empty folder
	// is not, and stays as it was.
	std::ofstream(_dir.file("new")) << "new";
	std::ofstream(_dir.file("old")) << "old";
	EXPECT_EQ(0, op().move(_dir.file("old"), _dir.file("new")));
	std::ifstream in(_dir.file("old"));
	EXPECT_EQ("new", std::string(std::istreambuf_iterator<char>(in), {}));
	fs::create_directories(_dir.file("full/sub"));
	std::ofstream(_dir.file("new2")) << "new";
	EXPECT_NE(0, op().move(_dir.file("full"), _dir.file("new2")));
	EXPECT_TRUE(fs::exists(_dir.file("full/sub")));
	EXPECT_TRUE(fs::exists(_dir.file("new2")));
	EXPECT_TRUE(_launcher_sptr->_runs.empty());
}

// A file on another file system than its destination is copied beside the
// destination and renamed over it, then removed where it was; a folder does
// not cross. Two items trade places in one step. No elevox for any of it.
TEST_F(PrivilegedOpTest, move_crosses_file_systems_and_exchange_swaps)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "needs root to mount a second file system";
	}
	const std::string other = _dir.file("other");
	fs::create_directories(other + "/dir");
	ASSERT_EQ(0, ::mount("tmpfs", other.c_str(), "tmpfs", 0, "size=4m"));
	struct Unmount
	{
		std::string path;
		~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
	} unmount { other };
	fs::create_directories(other + "/dir");
	std::ofstream(other + "/new") << "new";
	fs::permissions(other + "/new", fs::perms(0640));
	std::ofstream(_dir.file("old")) << "old";
	EXPECT_EQ(0, op().move(_dir.file("old"), other + "/new"));
	std::ifstream in(_dir.file("old"));
	EXPECT_EQ("new", std::string(std::istreambuf_iterator<char>(in), {}));
	EXPECT_EQ(0640, mode_of(_dir.file("old")));
	EXPECT_FALSE(fs::exists(other + "/new"));
	EXPECT_EQ(EXDEV, op().move(_dir.file("dir"), other + "/dir"));
	EXPECT_TRUE(fs::is_directory(other + "/dir"));

	std::vector<std::string> names;
	for (auto const& e : fs::directory_iterator(_dir.path()))
	{
		names.push_back(e.path().filename().string());
	}
	std::sort(names.begin(), names.end());
	EXPECT_EQ((std::vector<std::string> { "old", "other" }), names) << "no temporary file stays";

	fs::create_directories(_dir.file("a/in_a"));
	EXPECT_EQ(0, op().exchange(_dir.file("a"), _dir.file("old")));
	EXPECT_TRUE(fs::is_directory(_dir.file("old/in_a")));
	EXPECT_TRUE(fs::is_regular_file(_dir.file("a")));
	EXPECT_EQ(ENOENT, op().exchange(_dir.file("a"), _dir.file("missing")));
	EXPECT_TRUE(_launcher_sptr->_runs.empty());
}

// One elevox session serves every operation of the run, each answer coming
// back as the command line's exit status would; a helper that went away
// without a word answers -1 from then on, and is not started again.
TEST_F(PrivilegedOpTest, exec_auth_runs_one_elevox_session_and_decodes_its_answers)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "elevox runs directly only for root";
	}
	PrivilegedOpImpl& impl = op().use_impl();
	ASSERT_EQ(0, impl.authorize());
	const std::string dir = _dir.file("made by elevox");
	EXPECT_EQ(0, impl.exec_auth("mkdir", { dir }));
	EXPECT_TRUE(fs::is_directory(dir));
	EXPECT_EQ(255, impl.exec_auth("chmod", { dir, "rw" }));
	EXPECT_EQ(255, impl.exec_auth("mkdir", { std::string("a\0b", 3) }));
	EXPECT_EQ(0, impl.exec_auth("remove", { dir }));
	EXPECT_FALSE(fs::exists(dir));
	ASSERT_EQ(1u, _launcher_sptr->_runs.size());
	const std::vector<std::string> argv = _launcher_sptr->_runs [0].argv;
	ASSERT_EQ(3u, argv.size());
	EXPECT_EQ(_res.path() + "/elevox", argv [0]);
	EXPECT_EQ("session", argv [1]);
	EXPECT_EQ(std::getenv("HOME"), argv [2]);
	EXPECT_TRUE(_log.has(Dbg::Level_INFO, "elevox returned status 255"));

	auto killed_sptr = std::make_shared<StubLauncher>();
	killed_sptr->_run_flag = false;
	killed_sptr->_fixed_status = SIGKILL;
	Engine::Setup setup = _setup;
	setup._launcher_sptr = killed_sptr;
	TestEngine engine(setup);
	PrivilegedOpImpl& killed = engine.use_privileged_op().use_impl();
	ASSERT_EQ(0, killed.authorize());
	EXPECT_EQ(-1, killed.exec_auth("remove", { dir }));
	EXPECT_TRUE(_log.has(Dbg::Level_ERROR, "priv for remove did not exit normally"));
	EXPECT_EQ(-1, killed.exec_auth("mkdir", { dir }));
	EXPECT_EQ(1u, killed_sptr->_runs.size());
	EXPECT_FALSE(fs::exists(dir));
}

// Run as root for a user's home, the installer gives what it makes there to
// the home's owner: while a process of that user keeps swapping a folder of
// the home for a link to a folder of root's, the installer makes and removes
// an item below it again and again. Nothing outside the home ever changes
// owner, and what it makes inside still goes to the user; a file it moves
// there too, but not one with another name.
TEST_F(PrivilegedOpTest, run_as_root_it_gives_nothing_outside_the_home_while_its_owner_swaps_a_folder_for_a_link)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root can give items to another user";
	}
	const uid_t user = 65534;
	const std::string home = _dir.file("home");
	fs::create_directories(home + "/a/b");
	for (std::string const& p : { home, home + "/a", home + "/a/b" })
	{
		ASSERT_EQ(0, ::chown(p.c_str(), user, user));
	}
	// Where the link leads, an item of the name made: root's folder with
	// root's file, which no remove can take.
	const std::string outside = _dir.file("outside");
	fs::create_directories(outside + "/b/item");
	std::ofstream(outside + "/b/item/f") << "root's";
	const plx_test::EnvVar home_var("HOME", home.c_str());
	const int nbr_rounds = 10000;
	int nbr_made = 0;
	{
		plx_test::LinkSwapper swapper(home, "a", outside, user);
		for (int k = 0; k < nbr_rounds; ++k)
		{
			op().mkdir(home + "/a/b/item");
			// Only the folder made goes: the one behind the link is full.
			nbr_made += (op().remove(home + "/a/b/item") == 0) ? 1 : 0;
		}
	}
	std::vector<std::string> given;
	for (auto const& e : fs::recursive_directory_iterator(outside))
	{
		struct stat st {};
		if (::lstat(e.path().c_str(), &st) != 0 || st.st_uid != 0)
		{
			given.push_back(e.path().string());
		}
	}
	EXPECT_EQ(std::vector<std::string>(), given);
	EXPECT_LT(0, nbr_made) << "the race left the installer no round to make the item";

	const std::string made = home + "/a/b/made";
	EXPECT_EQ(0, op().mkdir(made));
	std::ofstream(_dir.file("moved")) << "moved";
	std::ofstream(_dir.file("named")) << "named";
	fs::create_hard_link(_dir.file("named"), _dir.file("second"));
	EXPECT_EQ(0, op().move(made + "/moved", _dir.file("moved")));
	EXPECT_EQ(0, op().move(made + "/named", _dir.file("named")));
	for (auto const& [p, owner] : { std::pair { made, user }, { made + "/moved", user }, { made + "/named", uid_t(0) } })
	{
		struct stat st {};
		ASSERT_EQ(0, ::lstat(p.c_str(), &st)) << p;
		EXPECT_EQ(owner, st.st_uid) << p;
	}
}

// A home of the user's with the folders named, all the user's.
void make_user_home(std::string const& home, std::vector<std::string> const& folders, uid_t user)
{
	fs::create_directories(home);
	ASSERT_EQ(0, ::chown(home.c_str(), user, user));
	for (std::string const& folder : folders)
	{
		std::string path = home;
		for (auto const& part : fs::path(folder))
		{
			path += "/" + part.string();
			fs::create_directories(path);
			ASSERT_EQ(0, ::chown(path.c_str(), user, user));
		}
	}
}

void write_file(std::string const& path, std::string const& text)
{
	std::ofstream(path) << text;
}

std::string read_file(std::string const& path)
{
	std::ifstream in(path);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

// Run as root, the rights go to the item in the place named, never to a file
// that a link there leads to, nor to a file whose other name lies elsewhere
// (as the user could link any file where the system lets a user link
// others' files).
TEST_F(PrivilegedOpTest, run_as_root_it_sets_no_rights_through_a_link_in_the_items_place)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root acts in another user's home";
	}
	const uid_t user = 65534;
	const std::string home = _dir.file("home");
	make_user_home(home, { "a" }, user);
	const plx_test::EnvVar home_var("HOME", home.c_str());
	PrivilegedOpImpl& impl = op().use_impl();
	write_file(home + "/a/plain", "plain");
	ASSERT_EQ(0, ::chmod((home + "/a/plain").c_str(), 0600));
	EXPECT_EQ(0, impl.set_right_resource(home + "/a/plain"));
	EXPECT_EQ(pinst_test::masked(0664), mode_of(home + "/a/plain"));

	const struct
	{
		char const* what;
		bool symbolic_flag;
	} case_arr [] = {
		{ "a symbolic link", true },
		{ "a second name", false }
	};
	for (auto const& c : case_arr)
	{
		const std::string outside = _dir.file(std::string("outside_") + (c.symbolic_flag ? "s" : "h"));
		write_file(outside, "root's");
		ASSERT_EQ(0, ::chmod(outside.c_str(), 0600));
		const std::string item = home + "/a/item_" + (c.symbolic_flag ? "s" : "h");
		if (c.symbolic_flag)
		{
			fs::create_symlink(outside, item);
		}
		else
		{
			fs::create_hard_link(outside, item);
		}
		EXPECT_NE(0, impl.set_right_resource(item)) << c.what;
		EXPECT_NE(0, impl.set_right_executable(item)) << c.what;
		EXPECT_EQ(0600, mode_of(outside)) << c.what;
	}
	EXPECT_TRUE(_launcher_sptr->_runs.empty());
}

// Run as root for a user's home, while a process of that user keeps swapping
// a file just installed, or its folder, for a link to a file of root's
// outside, the installer sets the file's rights again and again: the file
// outside keeps its mode.
TEST_F(PrivilegedOpTest, run_as_root_it_changes_no_rights_outside_the_home_while_its_owner_swaps_the_item_or_its_folder_for_a_link)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root acts in another user's home";
	}
	const uid_t user = 65534;
	const struct
	{
		char const* swapped;
		bool folder_flag;
	} case_arr [] = {
		{ "a/item", false },
		{ "a", true }
	};
	PrivilegedOpImpl& impl = op().use_impl();
	for (auto const& c : case_arr)
	{
		const std::string tag = c.folder_flag ? "folder" : "file";
		const std::string home = _dir.file("home_" + tag);
		make_user_home(home, { "a" }, user);
		write_file(home + "/a/item", "installed");
		ASSERT_EQ(0, ::chown((home + "/a/item").c_str(), user, user));
		const std::string outside = _dir.file("outside_" + tag);
		fs::create_directories(outside);
		write_file(outside + "/item", "root's");
		ASSERT_EQ(0, ::chmod((outside + "/item").c_str(), 0600));
		const plx_test::EnvVar home_var("HOME", home.c_str());
		const int nbr_rounds = 3000;
		int nbr_set = 0;
		{
			plx_test::LinkSwapper swapper(home, c.swapped, c.folder_flag ? outside : outside + "/item", user);
			for (int k = 0; k < nbr_rounds; ++k)
			{
				// Another mode each round: every round has rights to set.
				const int ret = ((k & 1) == 0) ? impl.set_right_resource(home + "/a/item") : impl.set_right_executable(home + "/a/item");
				nbr_set += (ret == 0) ? 1 : 0;
			}
		}
		EXPECT_EQ(0600, mode_of(outside + "/item")) << c.swapped;
		EXPECT_LT(0, nbr_set) << c.swapped << ": the race left the installer no round to set the rights";
	}
}

// Run as root for a user's home, while a process of that user keeps swapping
// a folder of the home for a link to a folder of root's, the installer moves
// a file into it and removes it again, or puts items in the Trash whose
// records go to it: the folder outside keeps what it held and gains nothing.
TEST_F(PrivilegedOpTest, run_as_root_it_moves_removes_and_records_nothing_outside_the_home_while_its_owner_swaps_a_folder_for_a_link)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root acts in another user's home";
	}
	const uid_t user = 65534;
	const struct
	{
		char const* swapped;
		bool trash_flag;
	} case_arr [] = {
		{ "a", false },
		{ ".local/share/Trash/info", true }
	};
	const plx_test::EnvVar data_var("XDG_DATA_HOME", nullptr);
	for (auto const& c : case_arr)
	{
		const std::string tag = c.trash_flag ? "trash" : "move";
		const std::string home = _dir.file("home_" + tag);
		make_user_home(home, { "a", ".local/share/Trash/files", ".local/share/Trash/info" }, user);
		const std::string outside = _dir.file("outside_" + tag);
		fs::create_directories(outside);
		if (! c.trash_flag)
		{
			write_file(outside + "/x", "root's");
		}
		const plx_test::EnvVar home_var("HOME", home.c_str());
		const int nbr_rounds = 2000;
		int nbr_done = 0;
		{
			plx_test::LinkSwapper swapper(home, c.swapped, outside, user);
			for (int k = 0; k < nbr_rounds; ++k)
			{
				if (c.trash_flag)
				{
					write_file(home + "/item", "item");
					nbr_done += (op().trash(home + "/item") == 0) ? 1 : 0;
				}
				else
				{
					write_file(_dir.file("new"), "new");
					nbr_done += (op().move(home + "/a/x", _dir.file("new")) == 0 && op().remove(home + "/a/x") == 0) ? 1 : 0;
				}
			}
		}
		std::vector<std::string> names;
		for (auto const& e : fs::directory_iterator(outside))
		{
			names.push_back(e.path().filename().string());
		}
		EXPECT_EQ(c.trash_flag ? std::vector<std::string> {} : std::vector<std::string> { "x" }, names) << c.swapped;
		if (! c.trash_flag)
		{
			EXPECT_EQ("root's", read_file(outside + "/x"));
		}
		EXPECT_LT(0, nbr_done) << c.swapped << ": the race left the installer no round";
	}
}

// Run as root for a user's home, the installer goes where the home owner's
// own link leads when it leads into a folder of that user's, inside the home
// or not: a ~/.vst that the user links elsewhere still takes the install.
// A link of the user's into a folder of root's gets nothing.
TEST_F(PrivilegedOpTest, run_as_root_it_installs_through_the_home_owners_links_into_that_owners_folders)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root acts in another user's home";
	}
	const uid_t user = 65534;
	const std::string user_outside = _dir.file("user_vst");
	const std::string root_outside = _dir.file("root_vst");
	fs::create_directories(user_outside);
	ASSERT_EQ(0, ::chown(user_outside.c_str(), user, user));
	fs::create_directories(root_outside);
	const struct
	{
		char const* what;
		std::string target;
		bool installed_flag;
	} case_arr [] = {
		{ "a folder of the home", "data/vst", true },
		{ "a folder of the user's outside the home", user_outside, true },
		{ "a folder of root's", root_outside, false }
	};
	PrivilegedOpImpl& impl = op().use_impl();
	int index = 0;
	for (auto const& c : case_arr)
	{
		const std::string home = _dir.file("home_" + std::to_string(index ++));
		make_user_home(home, { "data/vst" }, user);
		fs::create_symlink(c.target, home + "/.vst");
		ASSERT_EQ(0, ::lchown((home + "/.vst").c_str(), user, user));
		const plx_test::EnvVar home_var("HOME", home.c_str());
		const std::string file = home + "/.vst/Plexivo/sub/file";
		write_file(_dir.file("new"), "new");
		const bool made_flag = op().complete(file) == 0 && op().move(file, _dir.file("new")) == 0
			&& impl.set_right_resource(file) == 0;
		EXPECT_EQ(c.installed_flag, made_flag) << c.what;
		if (c.installed_flag)
		{
			EXPECT_EQ("new", read_file(file)) << c.what;
			EXPECT_EQ(pinst_test::masked(0664), mode_of(file)) << c.what;
			EXPECT_EQ(0, op().remove(file)) << c.what;
			EXPECT_FALSE(fs::exists(file)) << c.what;
		}
		EXPECT_TRUE(fs::is_symlink(home + "/.vst")) << c.what;
	}
	EXPECT_TRUE(fs::is_empty(root_outside));
}

// The real launcher joins the program's input and output to the channel and
// waits for exactly its own child.
TEST_F(PrivilegedOpTest, the_spawn_launcher_joins_the_channel_and_waits_for_its_child)
{
	int fd_arr [2] = { -1, -1 };
	ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd_arr));
	PrivilegedOpImpl::SpawnLauncher spawn;
	pid_t pid = 0;
	ASSERT_EQ(0, spawn.start({ "/bin/sh", "-c", "read -r line; echo \"got $line\"; exit 3" }, fd_arr [1], pid));
	::close(fd_arr [1]);
	ASSERT_EQ(5, ::write(fd_arr [0], "ping\n", 5));
	char buf [16] = {};
	EXPECT_EQ(9, ::read(fd_arr [0], buf, sizeof(buf)));
	EXPECT_EQ("got ping\n", std::string(buf));
	::close(fd_arr [0]);
	int status = 0;
	EXPECT_EQ(0, spawn.wait(pid, status));
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
	EXPECT_EQ(ENOENT, spawn.start({ _dir.file("no such program") }, 0, pid));
}

// pkexec named without a folder is the first executable file of that name
// in an absolute folder of PATH; a path is taken as it stands.
TEST(PrivilegedOpProgram, pkexec_is_found_on_path)
{
	plx_test::TempDir dir;
	for (char const* sub : { "a", "b", "c" })
	{
		fs::create_directories(dir.file(sub));
	}
	std::ofstream(dir.file("a/pkexec")) << "not executable";
	fs::permissions(dir.file("a/pkexec"), fs::perms(0644));
	fs::create_directories(dir.file("b/pkexec"));
	std::ofstream(dir.file("c/pkexec")) << "#!/bin/sh\n";
	fs::permissions(dir.file("c/pkexec"), fs::perms(0755));
	char const* const old_path = std::getenv("PATH");
	const std::string saved = (old_path != nullptr) ? old_path : "";
	const struct
	{
		std::string path;
		std::string name;
		std::string found;
	} cases [] = {
		{ "rel:" + dir.file("a") + ":" + dir.file("b") + ":" + dir.file("c"), "pkexec", dir.file("c/pkexec") },
		{ dir.file("a"), "pkexec", "pkexec" },
		{ dir.file("c"), "/usr/bin/pkexec", "/usr/bin/pkexec" },
		{ dir.file("c"), "", "" },
	};
	for (auto const& c : cases)
	{
		setenv("PATH", c.path.c_str(), 1);
		EXPECT_EQ(c.found, PrivilegedOpImpl::find_program(c.name)) << c.path;
	}
	setenv("PATH", saved.c_str(), 1);
}

// Special-folder tokens through the folder table.
TEST(PathExpander, tokens)
{
	std::string tmp = (std::getenv("TMPDIR") != nullptr) ? std::getenv("TMPDIR") : "/tmp";
	tmp = fs::canonical(tmp).string();
	const std::string trash = fs::canonical(std::string(std::getenv("XDG_DATA_HOME"))).string() + "/Trash";
	fs::create_directories(trash);
	const struct
	{
		char const* in;
		int ret;
		bool found;
		std::string out;
	} cases [] = {
		{ "/usr/x", 0, false, "/usr/x" },
		{ "!MACOS@-32763@temp!/a", 0, true, tmp + "/a" },
		{ "!MACOSX@-32763@temp!/a", 0, true, tmp + "/a" },
		{ "!MACOS@-32763@0x74656D70!/a", 0, true, tmp + "/a" },
		{ "x!MACOS@-32763@trsh!/b", 0, true, "x" + trash + "/b" },
		{ "!MACOS@@temp!/a", 0, false, "!MACOS@@temp!/a" },
		{ "!MACOS@-32763@!/a", 0, false, "!MACOS@-32763@!/a" },
		{ "!MACOS@-32763@tmp!/a", 0, false, "!MACOS@-32763@tmp!/a" },
		{ "!MACOS@-32763@temp", 0, false, "!MACOS@-32763@temp" },
		{ "!MACOS@abc@temp!/a", -1, false, "!MACOS@abc@temp!/a" },
		{ "!MACOS@-32763@0x12!/a", -1, false, "!MACOS@-32763@0x12!/a" },
		{ "!MACOS@-32763@0xZZZZZZZZ!/a", -1, false, "!MACOS@-32763@0xZZZZZZZZ!/a" },
	};
	for (auto const& c : cases)
	{
		std::string out;
		bool found = true;
		EXPECT_EQ(c.ret, PathExpander::expand_platform(out, c.in, found)) << c.in;
		EXPECT_EQ(c.found, found) << c.in;
		EXPECT_EQ(c.out, out) << c.in;
	}
	// The folder a token names, to say which one cannot be made.
	std::string folder;
	EXPECT_TRUE(PathExpander::find_token_folder("x!MACOS@-32763@vst2!/Brantel", folder));
	EXPECT_EQ(std::string(std::getenv("HOME")) + "/.vst", folder);
	EXPECT_FALSE(PathExpander::find_token_folder("!MACOS@abc@temp!/a", folder));
	EXPECT_FALSE(PathExpander::find_token_folder("/usr/x", folder));
	std::string out;
	EXPECT_TRUE(PathExpander::expand(out, "a$X$b$X$", "$X$", "y"));
	EXPECT_EQ("ayb$X$", out);
	EXPECT_FALSE(PathExpander::expand(out, "abc", "", "y"));
	EXPECT_EQ("abc", out);
	// Every occurrence, also one that a replacement forms with the text
	// around it; a replacement that keeps forming its pattern gives up.
	EXPECT_TRUE(PathExpander::expand_all(out, "aab", "ab", "b"));
	EXPECT_EQ("b", out);
	EXPECT_FALSE(PathExpander::expand_all(out, "EAfffffzf", "fz", "zzzBfffffff"));
	EXPECT_FALSE(PathExpander::is_substitution_bounded("a", "ba"));
	EXPECT_TRUE(PathExpander::is_substitution_bounded("ab", "b"));
}

// The substitution resumes its search near the last replacement: the result
// and the give-up point are those of replacing the first occurrence of the
// whole text again and again.
TEST(PathExpander, substitution_matches_replacing_the_first_occurrence_again_and_again)
{
	auto reference = [] (std::string& out, std::string const& in, std::string const& pat, std::string const& rep) {
		out = in;
		std::string next;
		for (int nbr = 0; nbr <= PathExpander::MAX_REPLACEMENTS; ++nbr)
		{
			if (!PathExpander::expand(next, out, pat, rep))
			{
				return true;
			}
			out.swap(next);
		}
		return false;
	};
	std::mt19937 rng(20261218);
	auto word = [&rng] (int max_len) {
		std::string w(size_t(rng() % unsigned(max_len + 1)), 'a');
		for (char& c : w)
		{
			c = char('a' + rng() % 3);
		}
		return w;
	};
	for (int i = 0; i < 800; ++i)
	{
		std::string const in = word(12);
		std::string const pat = word(3);
		std::string const rep = word(4);
		std::string want;
		std::string got;
		bool const want_ok = reference(want, in, pat, rep);
		ASSERT_EQ(want_ok, PathExpander::expand_all(got, in, pat, rep)) << in << " / " << pat << " / " << rep;
		ASSERT_EQ(want, got) << in << " / " << pat << " / " << rep;
	}
}

// Run as an ordinary user: the plain calls are refused for real, the
// authorization is asked once and elevox is started through pkexec with an
// argument vector. As root, each test runs itself again as user 65534, from
// copies of the test program and elevox that this user can reach, in a tree
// whose locked folder is root's; as another user, in a tree of its own
// whose locked folder it may not write in.
class PrivilegedOpUnprivileged : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char const* const child_root = std::getenv("PINST_CHILD_ROOT");
		char const* const child_elevox = std::getenv("PINST_CHILD_ELEVOX");
		if (child_root != nullptr && child_elevox != nullptr)
		{
			_root = child_root;
			_elevox = child_elevox;
			return;
		}
		if (geteuid() == 0)
		{
			ASSERT_EQ(0, access("/usr/bin/setpriv", X_OK)) << "setpriv makes the ordinary user";
			// Outside the run's private root, which the other user cannot enter.
			_own_root = "/tmp/pinst-unpriv.XXXXXX";
			ASSERT_NE(nullptr, mkdtemp(_own_root.data()));
			_root = _own_root;
			fs::permissions(_root, fs::perms(0755));
			fs::create_directories(_root + "/locked");
			fs::create_directories(_root + "/child");
			ASSERT_EQ(0, chown((_root + "/child").c_str(), 65534, 65534));
		}
		else
		{
			_root = _dir.path();
			fs::create_directories(_root + "/locked");
			fs::permissions(_root + "/locked", fs::perms(0555));
		}
		std::ofstream(_root + "/fake-pkexec") << "#!/bin/sh\nexit 0\n";
		fs::permissions(_root + "/fake-pkexec", fs::perms(0755));
	}

	void TearDown() override
	{
		std::error_code ec;
		if (! _own_root.empty())
		{
			fs::remove_all(_own_root, ec);
		}
		else if (std::getenv("PINST_CHILD_ROOT") == nullptr)
		{
			EXPECT_TRUE(fs::is_empty(_root + "/locked"));
			fs::permissions(_root + "/locked", fs::perms(0755), ec);
		}
	}

	// As root: this test again as the ordinary user, who must pass it and
	// leave the locked folder empty; true then, and the test has nothing
	// left to do. False where this process is to do the work.
	bool ran_as_user()
	{
		if (_own_root.empty())
		{
			return false;
		}
		pinst_test::OpenCopy open(_root + "/build");
		const std::string exe = open.add(fs::read_symlink("/proc/self/exe"));
		const std::string elevox = open.add(ELEVOX_PATH);
		::testing::TestInfo const& info = *::testing::UnitTest::GetInstance()->current_test_info();
		std::vector<std::string> args = { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
			"/usr/bin/env", "PINST_CHILD_ROOT=" + _root, "PINST_CHILD_ELEVOX=" + elevox, "TMPDIR=" + _root + "/child",
			"LD_LIBRARY_PATH=" + open.add_libraries_of(exe), exe,
			std::string("--gtest_filter=") + info.test_suite_name() + "." + info.name() };
		std::vector<char*> argv;
		for (auto& a : args)
		{
			argv.push_back(a.data());
		}
		argv.push_back(nullptr);
		const std::string out_path = _root + "/child.out";
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&actions, 1, 2);
		pid_t pid = 0;
		const int ret = posix_spawn(&pid, argv [0], &actions, nullptr, argv.data(), environ);
		posix_spawn_file_actions_destroy(&actions);
		if (ret != 0)
		{
			ADD_FAILURE() << "setpriv cannot start: " << ret;
			return true;
		}
		int status = 0;
		EXPECT_EQ(pid, waitpid(pid, &status, 0));
		std::ifstream in(out_path);
		const std::string out((std::istreambuf_iterator<char>(in)), {});
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
		EXPECT_NE(std::string::npos, out.find("[  PASSED  ] 1 test.")) << out;
		EXPECT_TRUE(fs::is_empty(_root + "/locked"));
		return true;
	}

	plx_test::TempDir _dir;
	std::string _own_root;
	std::string _root;
	std::string _elevox = ELEVOX_PATH;
};

// The folder above the destinations may not be written in: mkdir is
// refused, authorization is asked once, and one elevox session started
// through pkexec takes every refused call; elevox, not really elevated,
// answers 255.
TEST_F(PrivilegedOpUnprivileged, refusals_go_to_one_elevox_session_after_one_authorization)
{
	if (ran_as_user())
	{
		return;
	}
	ScriptRun run(R"(
		var d = ')" + _root + R"(/locked';
		brn.inst.describe({pack: 'p', path: d + '/sub/one', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/two', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.console.log(JSON.stringify(brn.inst.install(['p'])));
	)");
	run.res().add("new", "new");
	run.res().add_elevox(_elevox);
	auto launcher_sptr = std::make_shared<StubLauncher>();
	launcher_sptr->_skip = 1;
	run._setup._launcher_sptr = launcher_sptr;
	run._setup._pkexec_path = _root + "/fake-pkexec";
	run.run();
	EXPECT_EQ((std::vector<std::string> { R"(V8: "Installation failed")" }), run.script_logs());
	EXPECT_EQ(1, std::count(run.commands().begin(), run.commands().end(), "20:"));
	ASSERT_EQ(1u, launcher_sptr->_runs.size());
	const std::string elevox = run.res().path() + "/elevox";
	const std::vector<std::string> argv = launcher_sptr->_runs [0].argv;
	ASSERT_LE(3u, argv.size());
	EXPECT_EQ((std::vector<std::string> { _root + "/fake-pkexec", elevox, "session" }), std::vector<std::string>(argv.begin(), argv.begin() + 3));
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "mkdir perm failed, trying using elevated auth"));
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "rename perm failed, trying using elevated auth"));
	EXPECT_LE(2u, run.log().starting_with("elevox returned status 255").size());
	EXPECT_TRUE(run.log().starting_with("elevox returned status 0").empty());
}

// A password request the user refuses (pkexec's status 126) is the answer
// for the whole run: the later refused calls fail without asking again.
TEST_F(PrivilegedOpUnprivileged, a_refused_password_is_asked_once)
{
	if (ran_as_user())
	{
		return;
	}
	ScriptRun run(R"(
		var d = ')" + _root + R"(/locked';
		brn.inst.describe({pack: 'p', path: d + '/sub/one', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/two', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/three', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.console.log(JSON.stringify([brn.inst.install(['p']), brn.inst.last_failure()]));
	)");
	run.res().add("new", "new");
	run.res().add_elevox(_elevox);
	auto launcher_sptr = std::make_shared<StubLauncher>();
	launcher_sptr->_run_flag = false;
	launcher_sptr->_fixed_status = 126 << 8;
	run._setup._launcher_sptr = launcher_sptr;
	run._setup._pkexec_path = _root + "/fake-pkexec";
	run.run();
	ASSERT_EQ(1u, run.script_logs().size());
	EXPECT_NE(std::string::npos, run.script_logs().front().find("administrator rights were refused")) << run.script_logs().front();
	EXPECT_EQ(1u, launcher_sptr->_runs.size());
	EXPECT_EQ(1, std::count(run.commands().begin(), run.commands().end(), "20:"));
}

// Without a way to elevate the authorization fails, is not kept, and is
// asked again by the next refused call; nothing is started, and the failure
// names the folder and why no rights could be asked for.
TEST_F(PrivilegedOpUnprivileged, refused_authorization_is_not_kept)
{
	if (ran_as_user())
	{
		return;
	}
	ScriptRun run(R"(
		var d = ')" + _root + R"(/locked';
		brn.inst.describe({pack: 'p', path: d + '/sub/one', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/sub/two', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.console.log(JSON.stringify([brn.inst.install(['p']), brn.inst.last_failure()]));
	)");
	run.res().add("new", "new");
	auto launcher_sptr = std::make_shared<StubLauncher>();
	run._setup._launcher_sptr = launcher_sptr;
	run._setup._pkexec_path = _root + "/no-pkexec";
	run.run();
	EXPECT_EQ((std::vector<std::string> { "V8: [\"Installation failed\",\"Setup cannot write in " + _root
		+ "/locked: permission denied, and no way to ask for administrator rights (pkexec is not installed).\"]" }), run.script_logs());
	EXPECT_EQ(2, std::count(run.commands().begin(), run.commands().end(), "20:"));
	EXPECT_TRUE(launcher_sptr->_runs.empty());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "req_authorize failed with error -60007"));
}

}  // namespace
