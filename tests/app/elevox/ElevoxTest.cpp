#include "support/LinkSwapper.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

using plx_test::LinkSwapper;

namespace
{

namespace fs = std::filesystem;

const int STATUS_FAILED = 255;

// The test's environment without an asker, and the variables of env_extra.
std::vector<std::string> make_env(std::vector<std::string> const& env_extra)
{
	std::vector<std::string> env;
	for (char** e = environ; *e != nullptr; ++e)
	{
		if (std::strncmp(*e, "PKEXEC_UID=", 11) != 0)
		{
			env.push_back(*e);
		}
	}
	env.insert(env.end(), env_extra.begin(), env_extra.end());
	return env;
}

std::vector<char*> make_ptr_arr(std::vector<std::string>& text_arr)
{
	std::vector<char*> ptr_arr;
	for (auto& t : text_arr)
	{
		ptr_arr.push_back(t.data());
	}
	ptr_arr.push_back(nullptr);
	return ptr_arr;
}

// Runs a program with exactly these arguments in the folder cwd; its exit
// status, or -1 when it did not exit normally.
int run_program(std::vector<std::string> args, std::string const& cwd, std::vector<std::string> const& env_extra = {})
{
	const std::vector<char*> argv = make_ptr_arr(args);
	std::vector<std::string> env = make_env(env_extra);
	const std::vector<char*> envp = make_ptr_arr(env);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
	pid_t pid = 0;
	const int ret = posix_spawn(&pid, argv [0], &actions, nullptr, argv.data(), envp.data());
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

int run_elevox(std::vector<std::string> const& operands, std::string const& cwd, std::vector<std::string> const& env_extra = {})
{
	std::vector<std::string> args { ELEVOX_PATH };
	args.insert(args.end(), operands.begin(), operands.end());
	return run_program(args, cwd, env_extra);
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

public:
	std::string path(std::string const& name) const { return _dir.file(name); }

protected:
	int run(std::vector<std::string> const& operands, std::vector<std::string> const& env_extra = {}) const
	{
		return run_elevox(operands, _dir.path(), env_extra);
	}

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

// Two items trade places in one step: the installer puts a new bundle where
// the old one was without a moment when the name holds neither.
TEST_F(ElevoxTest, exchange_swaps_two_items)
{
	EXPECT_EQ(0, run({ "exchange", path("file"), path("full") }));
	EXPECT_EQ("inner", read_file(path("file/inner")));
	EXPECT_EQ("file content", read_file(path("full")));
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

namespace
{

// Operations every form of the helper refuses: unknown commands, missing
// operands and calls the system refuses.
std::vector<std::vector<std::string>> failing_operations(ElevoxTest const& t)
{
	auto path = [&t] (std::string const& name) { return t.path(name); };
	return {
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
		{ "exchange", path("file") },
		{ "Exchange", path("file"), path("full") },
		{ "exchange", path("file"), path("missing") },
		{ "mkdir", "" },
	};
}

}  // namespace

TEST_F(ElevoxTest, every_failure_exits_with_255_and_touches_nothing)
{
	const std::vector<std::vector<std::string>> cases = failing_operations(*this);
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

namespace
{

// The installer's side of a session, on the built helper: requests written
// as the installer writes them, answers read one byte each.
class HelperRun
{
public:
	// args: the program and its arguments; in_out: how its standard input
	// and output are joined to this side.
	enum Channel
	{
		Channel_SOCKET,
		Channel_PIPE
	};

	explicit HelperRun(std::vector<std::string> const& args, Channel channel = Channel_SOCKET,
	                   std::vector<std::string> const& env_extra = {})
	{
		int child_fd = -1;
		if (channel == Channel_SOCKET)
		{
			int fd_arr [2] = { -1, -1 };
			EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd_arr));
			_fd = fd_arr [0];
			child_fd = fd_arr [1];
		}
		else
		{
			int fd_arr [2] = { -1, -1 };
			EXPECT_EQ(0, ::pipe2(fd_arr, O_CLOEXEC));
			_fd = fd_arr [1];
			child_fd = fd_arr [0];
		}
		std::vector<std::string> arg_texts = args;
		const std::vector<char*> argv = make_ptr_arr(arg_texts);
		std::vector<std::string> env = make_env(env_extra);
		const std::vector<char*> envp = make_ptr_arr(env);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(&actions, child_fd, 0);
		posix_spawn_file_actions_adddup2(&actions, child_fd, 1);
		EXPECT_EQ(0, posix_spawn(&_pid, argv [0], &actions, nullptr, argv.data(), envp.data()));
		posix_spawn_file_actions_destroy(&actions);
		::close(child_fd);
	}

	~HelperRun() { end(); }

	// The answer, or -1 when the helper has gone.
	int call(std::vector<std::string> const& fields) const
	{
		std::string bytes;
		for (auto const& f : fields)
		{
			bytes += f + '\0';
		}
		bytes += '\0';
		return send_raw(bytes);
	}

	int send_raw(std::string const& bytes) const
	{
		if (::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != ssize_t(bytes.size()))
		{
			return -1;
		}
		unsigned char answer = 0;
		return (::recv(_fd, &answer, 1, 0) == 1) ? answer : -1;
	}

	// The exit status once the stream ends, -1 when it did not exit normally.
	int end()
	{
		if (_fd >= 0)
		{
			::close(_fd);
			_fd = -1;
		}
		if (_pid <= 0)
		{
			return _status;
		}
		int status = 0;
		while (waitpid(_pid, &status, 0) < 0)
		{
		}
		_pid = 0;
		_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		return _status;
	}

private:
	int _fd = -1;
	pid_t _pid = 0;
	int _status = -1;
};

uid_t owner_of(std::string const& path)
{
	struct stat st {};
	return (::lstat(path.c_str(), &st) == 0) ? st.st_uid : uid_t(-1);
}

}  // namespace

// One session serves a whole install: every operation answers what its
// command line would exit with, refused or done alike, and the session ends
// cleanly with its stream.
TEST_F(ElevoxTest, a_session_answers_each_operation_as_the_command_line_does)
{
	HelperRun helper({ ELEVOX_PATH, "session" });
	const auto before = snapshot(_dir.path());
	for (auto const& c : failing_operations(*this))
	{
		// An empty field ends a request: the installer never sends one.
		if (std::find(c.begin(), c.end(), std::string()) != c.end())
		{
			continue;
		}
		std::string trace;
		for (auto const& a : c)
		{
			trace += "[" + a + "] ";
		}
		SCOPED_TRACE(trace);
		EXPECT_EQ(STATUS_FAILED, helper.call(c));
		EXPECT_EQ(before, snapshot(_dir.path()));
	}
	EXPECT_EQ(STATUS_FAILED, helper.send_raw(std::string(1, '\0')));
	const mode_t old_mask = ::umask(0);
	const struct
	{
		std::vector<std::string> fields;
		char const* made;
	} done [] = {
		{ { "mkdir", path("new"), path("extra") }, "new" },
		{ { "chmod", path("new"), "directory_shared" }, "new" },
		{ { "move", path("moved"), path("full") }, "moved/inner" },
		{ { "remove", path("empty") }, nullptr },
	};
	for (auto const& d : done)
	{
		SCOPED_TRACE(d.fields [0]);
		EXPECT_EQ(0, helper.call(d.fields));
		if (d.made != nullptr)
		{
			EXPECT_TRUE(fs::exists(path(d.made)));
		}
	}
	::umask(old_mask);
	EXPECT_EQ(0777u, get_mode(path("new")));
	EXPECT_FALSE(fs::exists(path("extra")));
	EXPECT_FALSE(fs::exists(path("empty")));
	EXPECT_EQ(0, helper.end());
}

// The helper talks only to the process that started it, over a stream
// socket that is both its input and output; a request longer than any the
// installer writes ends the session with nothing done.
TEST_F(ElevoxTest, a_session_serves_only_its_parent_over_a_socket)
{
	const auto before = snapshot(_dir.path());
	const std::string mkdir_req = std::string("mkdir\0", 6) + path("new") + std::string(2, '\0');
	{
		HelperRun helper({ ELEVOX_PATH, "session" }, HelperRun::Channel_PIPE);
		EXPECT_EQ(STATUS_FAILED, helper.end());
	}
	{
		// A shell in between: the socket's other end is not the parent.
		HelperRun helper({ "/bin/sh", "-c", std::string(ELEVOX_PATH) + " session; exit $?" });
		EXPECT_EQ(-1, helper.send_raw(mkdir_req));
		EXPECT_EQ(STATUS_FAILED, helper.end());
	}
	{
		HelperRun helper({ ELEVOX_PATH, "session" });
		EXPECT_EQ(-1, helper.send_raw(std::string(20000, 'x') + mkdir_req));
		EXPECT_EQ(STATUS_FAILED, helper.end());
	}
	EXPECT_EQ(before, snapshot(_dir.path()));
}

// Run as root for a user's home: what a session makes or moves there goes
// to the home's owner, a moved folder with everything in it; nothing outside
// the home, no link's target and no file with other hard links changes hands,
// and a home that pkexec's asker does not own gives nothing away.
TEST_F(ElevoxTest, a_session_gives_what_it_makes_in_the_home_to_its_owner)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "only root can give items to another user";
	}
	const uid_t user = 65534;
	const std::string home = path("home");
	fs::create_directories(home + "/.vst");
	ASSERT_EQ(0, ::chown(home.c_str(), user, user));
	// A folder of root's with a file, a link out, a second name of a file
	// and a pipe.
	fs::create_directories(path("old/sub"));
	write_file(path("old/sub/f"), "f");
	fs::create_symlink(path("file"), path("old/link"));
	fs::create_hard_link(path("file"), path("old/hard"));
	ASSERT_EQ(0, ::mkfifo(path("old/pipe").c_str(), 0600));
	{
		HelperRun helper({ ELEVOX_PATH, "session", home });
		EXPECT_EQ(0, helper.call({ "mkdir", home + "/.vst/made" }));
		EXPECT_EQ(0, helper.call({ "mkdir", home + "//.vst/./spelled" }));
		EXPECT_EQ(0, helper.call({ "move", home + "/.vst/old", path("old") }));
		EXPECT_EQ(0, helper.call({ "mkdir", home + "/../outside" }));
		EXPECT_EQ(0, helper.call({ "mkdir", path("elsewhere") }));
		EXPECT_EQ(0, helper.end());
	}
	const struct
	{
		std::string path;
		uid_t owner;
	} cases [] = {
		{ home + "/.vst/made", user },
		{ home + "/.vst/old", user },
		{ home + "/.vst/old/sub", user },
		{ home + "/.vst/old/sub/f", user },
		{ home + "/.vst/old/link", user },
		{ home + "/.vst/old/hard", 0 },
		{ home + "/.vst/old/pipe", 0 },
		{ home + "/.vst/spelled", user },
		{ path("file"), 0 },
		{ home + "/.vst", 0 },
		{ path("outside"), 0 },
		{ path("elsewhere"), 0 },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.owner, owner_of(c.path)) << c.path;
	}

	const struct
	{
		char const* asker;
		uid_t owner;
	} askers [] = {
		{ "PKEXEC_UID=65534", user },
		{ "PKEXEC_UID=1234", 0 },
		{ "PKEXEC_UID=", 0 },
	};
	int k = 0;
	for (auto const& a : askers)
	{
		const std::string made = home + "/.vst/asked" + std::to_string(k++);
		HelperRun helper({ ELEVOX_PATH, "session", home }, HelperRun::Channel_SOCKET, { a.asker });
		EXPECT_EQ(0, helper.call({ "mkdir", made }));
		EXPECT_EQ(0, helper.end());
		EXPECT_EQ(a.owner, owner_of(made)) << a.asker;
	}
}

// A file on another file system than its destination is copied beside the
// destination, synced and renamed over it, and only then removed where it
// was; a folder, a link, a file with other names and, under pkexec, a file
// the asker does not own stay where they are.
TEST_F(ElevoxTest, a_move_to_another_file_system_copies_then_renames)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "needs root to mount a second file system";
	}
	const std::string other = path("other");
	fs::create_directory(other);
	if (::mount("tmpfs", other.c_str(), "tmpfs", 0, "size=4m") != 0)
	{
		GTEST_SKIP() << "no memory file system can be mounted here";
	}
	struct Unmount
	{
		std::string path;
		~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
	} unmount { other };
	write_file(other + "/new", "new content");
	ASSERT_EQ(0, ::chmod((other + "/new").c_str(), 0640));
	write_file(path("target"), "old");
	EXPECT_EQ(0, run({ "move", path("target"), other + "/new" }));
	EXPECT_EQ("new content", read_file(path("target")));
	EXPECT_EQ(0640u, get_mode(path("target")));
	EXPECT_FALSE(fs::exists(other + "/new"));
	std::vector<std::string> names;
	for (auto const& e : fs::directory_iterator(_dir.path()))
	{
		names.push_back(e.path().filename().string());
	}
	std::sort(names.begin(), names.end());
	EXPECT_EQ((std::vector<std::string> { "empty", "file", "full", "other", "target" }), names) << "no temporary file stays";

	fs::create_directories(other + "/dir/sub");
	fs::create_symlink(path("file"), other + "/link");
	write_file(other + "/named", "two names");
	fs::create_hard_link(other + "/named", other + "/second");
	write_file(other + "/mine", "the asker's");
	const auto before = snapshot(_dir.path());
	for (char const* from : { "/dir", "/link", "/named" })
	{
		EXPECT_EQ(STATUS_FAILED, run({ "move", path("moved"), other + from })) << from;
	}
	{
		HelperRun helper({ ELEVOX_PATH, "session" }, HelperRun::Channel_SOCKET, { "PKEXEC_UID=1234" });
		EXPECT_EQ(STATUS_FAILED, helper.call({ "move", path("moved"), other + "/mine" }));
		EXPECT_EQ(0, helper.end());
	}
	EXPECT_EQ(before, snapshot(_dir.path()));
	HelperRun helper({ ELEVOX_PATH, "session" }, HelperRun::Channel_SOCKET, { "PKEXEC_UID=0" });
	EXPECT_EQ(0, helper.call({ "move", path("moved"), other + "/mine" }));
	EXPECT_EQ("the asker's", read_file(path("moved")));
}

// Paths through a link that someone other than root could have made or
// swapped: every operation is refused and the folder the link leads to
// stays as it was. A link of root's in a sticky folder stays an ordinary
// way, as one in a folder of root's (see above).
TEST_F(ElevoxTest, no_operation_goes_through_a_link_that_another_user_could_have_put_on_the_way)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "only root can make another user's links";
	}
	const uid_t user = 65534;
	const std::string target = path("target");
	fs::create_directories(target + "/d");
	write_file(target + "/f", "root's");
	ASSERT_EQ(0, ::chmod((target + "/f").c_str(), 0600));
	// The user's link in the user's folder, the user's link in root's
	// folder, root's link in a folder that others may write to.
	fs::create_directory(path("user"));
	ASSERT_EQ(0, ::chown(path("user").c_str(), user, user));
	fs::create_directory_symlink(target, path("user/out"));
	ASSERT_EQ(0, ::lchown(path("user/out").c_str(), user, user));
	fs::create_directory_symlink(target, path("users_link"));
	ASSERT_EQ(0, ::lchown(path("users_link").c_str(), user, user));
	fs::create_directory(path("shared"));
	ASSERT_EQ(0, ::chmod(path("shared").c_str(), 0777));
	fs::create_directory_symlink(target, path("shared/out"));
	const auto before = snapshot(target);
	for (std::string const& way : { path("user/out"), path("users_link"), path("shared/out") })
	{
		const std::vector<std::vector<std::string>> cases = {
			{ "mkdir", way + "/new" },
			{ "chmod", way + "/f", "resource_shared" },
			{ "remove", way + "/f" },
			{ "remove", way + "/d" },
			{ "move", way + "/moved", path("file") },
			{ "move", path("got"), way + "/f" },
			{ "exchange", way + "/f", path("file") },
			{ "exchange", path("file"), way + "/d" },
		};
		for (auto const& c : cases)
		{
			std::string trace;
			for (auto const& a : c)
			{
				trace += "[" + a + "] ";
			}
			SCOPED_TRACE(trace);
			EXPECT_EQ(STATUS_FAILED, run(c));
			EXPECT_EQ(before, snapshot(target));
		}
	}
	EXPECT_EQ("file content", read_file(path("file")));

	fs::create_directory(path("sticky"));
	ASSERT_EQ(0, ::chmod(path("sticky").c_str(), 01777));
	fs::create_directory_symlink(target, path("sticky/out"));
	EXPECT_EQ(0, run({ "mkdir", path("sticky/out/new") }));
	EXPECT_TRUE(fs::is_directory(target + "/new"));
}

// As pkexec runs it for an ordinary user: while a process of that user
// keeps swapping a folder of the home for a link to a folder of root's, the
// session makes and removes an item below it again and again. Nothing
// outside the home ever changes owner, and what the session makes inside
// still goes to the user.
TEST_F(ElevoxTest, a_session_gives_nothing_outside_the_home_while_its_owner_swaps_a_folder_for_a_link)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "only root can give items to another user";
	}
	const uid_t user = 65534;
	const std::string home = path("home");
	fs::create_directories(home + "/a/b");
	for (std::string const& p : { home, home + "/a", home + "/a/b" })
	{
		ASSERT_EQ(0, ::chown(p.c_str(), user, user));
	}
	// The folder the link leads to holds an item of the name the session
	// makes: a folder of root's with root's file.
	const std::string outside = path("outside");
	fs::create_directories(outside + "/b/item");
	write_file(outside + "/b/item/f", "root's");
	const std::string asker = "PKEXEC_UID=" + std::to_string(user);
	const int nbr_rounds = 10000;
	int nbr_made = 0;
	{
		HelperRun helper({ ELEVOX_PATH, "session", home }, HelperRun::Channel_SOCKET, { asker });
		LinkSwapper swapper(home, "a", outside, user);
		for (int k = 0; k < nbr_rounds; ++k)
		{
			nbr_made += (helper.call({ "mkdir", home + "/a/b/item" }) == 0) ? 1 : 0;
			helper.call({ "remove", home + "/a/b/item" });
		}
		swapper.stop();
		EXPECT_EQ(0, helper.end());
	}
	std::vector<std::string> given;
	for (auto const& e : fs::recursive_directory_iterator(outside))
	{
		if (owner_of(e.path()) != 0)
		{
			given.push_back(e.path().string());
		}
	}
	EXPECT_EQ(std::vector<std::string>(), given);
	EXPECT_LT(0, nbr_made) << "the race left the session no round to make the item";

	HelperRun helper({ ELEVOX_PATH, "session", home }, HelperRun::Channel_SOCKET, { asker });
	EXPECT_EQ(0, helper.call({ "mkdir", home + "/a/b/made" }));
	EXPECT_EQ(0, helper.end());
	EXPECT_EQ(user, owner_of(home + "/a/b/made"));
}

// On one file system as across two, a move takes only what the copy would:
// a folder, or an item without other names that, under pkexec, belongs to
// the user who asked. A file with a second name, or another user's file,
// stays where it is, for the command line and the session alike.
TEST_F(ElevoxTest, a_rename_refuses_what_a_copy_to_another_file_system_refuses)
{
	const uid_t me = ::geteuid();
	const std::string asker = "PKEXEC_UID=" + std::to_string(me);
	const std::string other = "PKEXEC_UID=" + std::to_string((me == 65534) ? 65533 : 65534);
	fs::create_hard_link(path("full/inner"), path("second"));
	const struct
	{
		char const* what;
		std::vector<std::string> env;
		char const* from;
		bool moved;
	} cases [] = {
		{ "a file of another user than the asker (root's 0600 file when run as root)", { other }, "file", false },
		{ "a file when the asker is not a user id", { "PKEXEC_UID=" }, "file", false },
		{ "a file with a second name", {}, "second", false },
		{ "a file with a second name, the asker's", { asker }, "second", false },
		{ "the asker's own file", { asker }, "file", true },
		{ "a file, started without pkexec", {}, "file", true },
		{ "a folder of another user than the asker", { other }, "empty", true },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.what);
		const auto before = snapshot(_dir.path());
		EXPECT_EQ(c.moved ? 0 : STATUS_FAILED, run({ "move", path("moved"), path(c.from) }, c.env));
		EXPECT_EQ(c.moved, fs::exists(path("moved")) && ! fs::exists(fs::symlink_status(path(c.from))));
		if (fs::exists(path("moved")))
		{
			fs::rename(path("moved"), path(c.from));
		}
		EXPECT_EQ(before, snapshot(_dir.path()));
	}
	HelperRun helper({ ELEVOX_PATH, "session" }, HelperRun::Channel_SOCKET, { other });
	EXPECT_EQ(STATUS_FAILED, helper.call({ "move", path("moved"), path("file") }));
	EXPECT_EQ(STATUS_FAILED, helper.call({ "move", path("moved"), path("second") }));
	EXPECT_EQ(0, helper.call({ "move", path("moved"), path("empty") }));
	EXPECT_EQ(0, helper.end());
	EXPECT_TRUE(fs::is_directory(path("moved")));
	EXPECT_EQ("file content", read_file(path("file")));
}

namespace
{

gid_t group_of(std::string const& path)
{
	struct stat st {};
	return (::lstat(path.c_str(), &st) == 0) ? st.st_gid : gid_t(-1);
}

}  // namespace

// As pkexec runs it for an ordinary user: what a rename puts in a folder
// outside that user's home ends root's, as the copy from another file system
// does, so the user's processes cannot rewrite later what every user loads.
// The group is the one a file made there gets. A folder goes to root with
// what it holds, a set-user-ID file losing its bit; a link's target and a
// file with another name stay whose they were. A move inside the home, and
// one root asked for itself, leave the owner as it was.
TEST_F(ElevoxTest, a_rename_out_of_the_askers_home_leaves_the_item_roots_as_a_copy_does)
{
	if (::geteuid() != 0)
	{
		GTEST_SKIP() << "only root can move another user's items into its folders";
	}
	const uid_t user = 65534;
	const uid_t other = 65533;
	const gid_t staff = 4242;
	const std::string home = path("home");
	const std::string tmp = home + "/tmp";
	fs::create_directories(home + "/.vst");
	fs::create_directories(tmp + "/bundle/sub");
	write_file(tmp + "/bank", "bank");
	write_file(tmp + "/grouped", "grouped");
	write_file(tmp + "/kept", "kept");
	write_file(tmp + "/plain", "plain");
	write_file(tmp + "/bundle/sub/f", "f");
	write_file(tmp + "/bundle/tool", "#!/bin/sh\n");
	write_file(path("others"), "another user's");
	fs::create_symlink(path("others"), tmp + "/bundle/link");
	fs::create_hard_link(path("others"), tmp + "/bundle/second");
	ASSERT_EQ(0, ::lchown(path("others").c_str(), other, other));
	for (auto const& e : fs::recursive_directory_iterator(home))
	{
		if (e.path() != tmp + "/bundle/second")
		{
			ASSERT_EQ(0, ::lchown(e.path().c_str(), user, user)) << e.path();
		}
	}
	ASSERT_EQ(0, ::chown(home.c_str(), user, user));
	ASSERT_EQ(0, ::chmod((tmp + "/bundle/tool").c_str(), 04755));
	// Folders of the system: one of root's group, one that passes its own on.
	fs::create_directory(path("system"));
	fs::create_directory(path("staff"));
	ASSERT_EQ(0, ::chown(path("staff").c_str(), 0, staff));
	ASSERT_EQ(0, ::chmod(path("staff").c_str(), 02755));
	// A file the user keeps on another file system crosses by copy.
	const std::string mnt = path("mnt");
	fs::create_directory(mnt);
	struct Unmount
	{
		std::string path;
		~Unmount() { if (! path.empty()) { ::umount2(path.c_str(), MNT_DETACH); } }
	} unmount { (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") == 0) ? mnt : std::string() };
	if (! unmount.path.empty())
	{
		write_file(mnt + "/copied", "copied");
		ASSERT_EQ(0, ::chown((mnt + "/copied").c_str(), user, user));
	}
	{
		HelperRun helper({ ELEVOX_PATH, "session", home }, HelperRun::Channel_SOCKET, { "PKEXEC_UID=" + std::to_string(user) });
		EXPECT_EQ(0, helper.call({ "move", path("system/bank"), tmp + "/bank" }));
		EXPECT_EQ(0, helper.call({ "move", path("staff/grouped"), tmp + "/grouped" }));
		EXPECT_EQ(0, helper.call({ "move", path("system/bundle"), tmp + "/bundle" }));
		EXPECT_EQ(0, helper.call({ "move", home + "/.vst/kept", tmp + "/kept" }));
		if (! unmount.path.empty())
		{
			EXPECT_EQ(0, helper.call({ "move", path("system/copied"), mnt + "/copied" }));
		}
		EXPECT_EQ(0, helper.end());
	}
	EXPECT_EQ(0, run({ "move", path("system/plain"), tmp + "/plain" }));
	struct Case
	{
		std::string path;
		uid_t owner;
		gid_t group;
	};
	std::vector<Case> cases = {
		{ path("system/bank"), 0, 0 },
		{ path("staff/grouped"), 0, staff },
		{ path("system/bundle"), 0, 0 },
		{ path("system/bundle/sub"), 0, 0 },
		{ path("system/bundle/sub/f"), 0, 0 },
		{ path("system/bundle/tool"), 0, 0 },
		{ path("system/bundle/link"), 0, 0 },
		{ path("system/bundle/second"), other, other },
		{ path("others"), other, other },
		{ home + "/.vst/kept", user, user },
		{ path("system/plain"), user, user },
	};
	if (! unmount.path.empty())
	{
		cases.push_back({ path("system/copied"), 0, 0 });
	}
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.owner, owner_of(c.path)) << c.path;
		EXPECT_EQ(c.group, group_of(c.path)) << c.path;
	}
	EXPECT_EQ(0755u, get_mode(path("system/bundle/tool")));
	EXPECT_EQ("bank", read_file(path("system/bank")));
}
