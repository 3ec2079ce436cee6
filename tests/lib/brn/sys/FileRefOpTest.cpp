/*
 * Exercises the FileRefOp calls for listing, removing, creating, moving, copying and walking
 * between folders, on a real tree that is built anew for each test. A test turns a relative path
 * into a reference with make(), hands it to an operation, then mostly checks the disk through
 * plain paths, independently of the references. Failures show up in two ways: a log line captured
 * between _log.begin() and _log.end(), or a std::runtime_error when the object behind a reference
 * has vanished. Expected paths and messages are built from _root, which SetUp() must fill first.
 */
#include "brn/sys/FileRefOp.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/util/FileDescriptor.h"
#include "lib/brn/sys/FileTestEnv.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <stdexcept>
#include <vector>

using brn::sys::FileRef;
using brn::sys::FileRefFactory;
using brn::sys::FileRefList;
using brn::sys::FileRefOp;
using brn::sys::FileRefSPtr;
using namespace file_test;

namespace
{

// A folder that cannot be opened gives the same empty list as an empty folder, so compare the
// result with a list that has names in it.
std::vector<std::string> names_in(std::string const& path)
{
	std::vector<std::string> names;
	DIR* dir = opendir(path.c_str());
	if (dir == nullptr)
	{
		return names;
	}
	while (dirent const* ent = readdir(dir))
	{
		const std::string name = ent->d_name;
		if (name != "." && name != "..")
		{
			names.push_back(name);
		}
	}
	closedir(dir);
	// readdir() promises no order; sorting lets the tests compare with a literal list.
	std::sort(names.begin(), names.end());
	return names;
}

}  // namespace

// Fixture tree: A holds B (holding c) and d.
class FileRefOpTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The tests compare to_utf8_path() with strings built on _root, so the root must have the
		// form that references report.
		_root = real(_dir.path());
		ASSERT_EQ(0, mkdir((_root + "/A").c_str(), 0755));
		ASSERT_EQ(0, mkdir((_root + "/A/B").c_str(), 0755));
		write_file(_root + "/A/B/c", "content of c");
		write_file(_root + "/A/d", "d");
		ASSERT_EQ(0, mkdir((_root + "/empty").c_str(), 0755));
	}

	// The object must exist at the time of the call. EXPECT_TRUE records a failure but does not
	// stop the test, and most callers dereference the result at once.
	FileRefSPtr make(std::string const& rel)
	{
		const FileRefSPtr ref = FileRefFactory::from_utf8_path(_root + "/" + rel);
		EXPECT_TRUE(ref) << rel;
		return ref;
	}

	// Paths of a listing relative to the root, in order.
	std::vector<std::string> rel_paths(FileRefList const& list)
	{
		std::vector<std::string> paths;
		for (auto const& ref : list)
		{
			// Drops the root and the slash after it: with the root "/tmp/x" (6 characters),
			// "/tmp/x/A/d" loses 7 and becomes "A/d". The root itself must not be in the list, as
			// substr() would then start past the end and throw.
			paths.push_back(ref.to_utf8_path().substr(_root.size() + 1));
		}
		return paths;
	}

	LogToStdout _log;
	plx_test::TempDir _dir;
	std::string _root;
};

TEST_F(FileRefOpTest, FlatListingAppendsWithoutClearing)
{
	FileRefList list;
	// This first entry shows whether a later listing clears what the caller already had.
	list.push_back(*make("A/d"));
	FileRefOp::ls(list, *make("empty"));
	EXPECT_EQ(1u, list.size());
	// A plain file has no content to list, so both the flat and the recursive call leave the list
	// as it is.
	FileRefOp::ls(list, *make("A/d"));
	FileRefOp::lsr(list, *make("A/d"));
	EXPECT_EQ(1u, list.size());

	FileRefOp::ls(list, *make("A"));
	std::vector<std::string> paths = rel_paths(list);
	ASSERT_EQ(3u, paths.size());
	EXPECT_EQ("A/d", paths[0]);
	// Only the part added by the last call is sorted, since the folder order is unspecified. "A/d"
	// is now in the list twice, as first entry and as content of A: listings do not filter
	// duplicates.
	std::sort(paths.begin() + 1, paths.end());
	EXPECT_EQ((std::vector<std::string> { "A/B", "A/d" }), std::vector<std::string>(paths.begin() + 1, paths.end()));
}

TEST_F(FileRefOpTest, RecursiveListingIsPreOrder)
{
	FileRefList list;
	FileRefOp::lsr(list, *make("A"));
	const std::vector<std::string> paths = rel_paths(list);
	// Two orders are valid: "A/B", "A/B/c", "A/d" or "A/d", "A/B", "A/B/c". The checks below
	// accept both.
	ASSERT_EQ(3u, paths.size());
	// Each folder comes right before its content, whatever the folder's order.
	const auto b_pos = std::find(paths.begin(), paths.end(), "A/B");
	ASSERT_NE(paths.end(), b_pos);
	ASSERT_NE(paths.end(), b_pos + 1);
	EXPECT_EQ("A/B/c", *(b_pos + 1));
	EXPECT_NE(paths.end(), std::find(paths.begin(), paths.end(), "A/d"));
}

TEST_F(FileRefOpTest, LinksAreListedButNeverEntered)
{
	// The link points to an ancestor of its own folder, so a listing that followed it would find A
	// again inside itself.
	ASSERT_EQ(0, symlink((_root + "/A").c_str(), (_root + "/A/B/loop").c_str()));
	FileRefList list;
	FileRefOp::lsr(list, *make("A"));
	const std::vector<std::string> paths = rel_paths(list);
	// B, c, loop and d, with nothing from below the link.
	EXPECT_EQ(4u, paths.size());
	const auto loop = std::find(paths.begin(), paths.end(), "A/B/loop");
	ASSERT_NE(paths.end(), loop);
	auto it = list.begin();
	// rel_paths() keeps the order of the list, so an index in one is valid in the other.
	std::advance(it, loop - paths.begin());
	EXPECT_FALSE(it->is_directory());
	EXPECT_EQ("loop", it->get_name());

	// Removing the tree removes the link, not what it points to.
	FileRefOp::rmr(*make("A/B"));
	EXPECT_FALSE(exists(_root + "/A/B"));
	EXPECT_TRUE(exists(_root + "/A/d"));
}

TEST_F(FileRefOpTest, ListingOfAnUnreadableFolderWarnsAndKeepsTheList)
{
	// Other users must reach the tree: the test may drop to an unprivileged user.
	char templ[] = "/tmp/plx-ls.XXXXXX";
	ASSERT_NE(nullptr, mkdtemp(templ));
	const std::string top = real(templ);
	ASSERT_EQ(0, chmod(top.c_str(), 0755));
	ASSERT_EQ(0, mkdir((top + "/A").c_str(), 0755));
	// With mode 0 the folder can still be listed as an entry of A, but its own content cannot be
	// read. The expected list is therefore B and d, plus a warning for B.
	ASSERT_EQ(0, mkdir((top + "/A/B").c_str(), 0));
	write_file(top + "/A/d", "d");

	// Empty when the listing behaves; else what went wrong.
	auto check = [&]() -> std::string
	{
		FileRefList list;
		_log.begin();
		FileRefOp::lsr(list, *FileRefFactory::from_utf8_path(top + "/A"));
		const std::string out = _log.end();
		if (list.size() != 2)
		{
			return "listed " + std::to_string(list.size());
		}
		if (out.find("WARNING\tlisting " + top + "/A/B : access denied\t") == std::string::npos)
		{
			return "log: " + out;
		}
		return "";
	};
	if (geteuid() != 0)
	{
		EXPECT_EQ("", check());
	}
	else
	{
		// Root reads every folder: list as an unprivileged user in a child.
		const pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0)
		{
			// The group is changed first: once the user id is no longer root, the process may not
			// be allowed to change its group.
			const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check().empty();
			// _exit() skips destructors and exit handlers, so the child does not tear down the
			// fixture that the parent still uses. The exit status is its only report.
			_exit(ok ? 0 : 1);
		}
		int status = 0;
		ASSERT_EQ(pid, waitpid(pid, &status, 0));
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	}
	// Gives the access back so that an ordinary user can remove the folder as well.
	chmod((top + "/A/B").c_str(), 0755);
	std::error_code ec;
	std::filesystem::remove_all(top, ec);
}

TEST_F(FileRefOpTest, ListingOfAVanishedFolderThrowsFromItsPath)
{
	const FileRefSPtr gone = make("empty");
	// Also fills the cached description while the folder exists, so the reference still answers
	// that it is a folder after the rmdir() below.
	ASSERT_TRUE(gone->is_directory());
	ASSERT_EQ(0, rmdir((_root + "/empty").c_str()));
	FileRefList list;
	EXPECT_THROW(FileRefOp::ls(list, *gone), std::runtime_error);
	EXPECT_TRUE(list.empty());
}

TEST_F(FileRefOpTest, RecursiveRemoveTakesTheWholeTree)
{
	FileRefOp::rmr(*make("A"));
	EXPECT_FALSE(exists(_root + "/A"));
	EXPECT_TRUE(exists(_root + "/empty"));

	// The same call must also accept a plain file, not just a folder.
	write_file(_root + "/file", "x");
	FileRefOp::rmr(*make("file"));
	EXPECT_FALSE(exists(_root + "/file"));
}

TEST_F(FileRefOpTest, RemoveLogsAFolderThatIsNotEmpty)
{
	_log.begin();
	// Unlike rmr(), rm() does not descend: the failure is only logged, and the call returns
	// normally with the tree intact.
	FileRefOp::rm(*make("A"));
	const std::string out = _log.end();
	EXPECT_TRUE(exists(_root + "/A/B/c"));
	EXPECT_NE(std::string::npos, out.find("ERROR\tFileRefOp::rm () - FileManager error -47 : file " + _root + "/A")) << out;

	FileRefOp::rm(*make("empty"));
	EXPECT_FALSE(exists(_root + "/empty"));
}

TEST_F(FileRefOpTest, MkdirReturnsNewOrExistingObjects)
{
	const FileRefSPtr a = make("A");
	const FileRefSPtr made = FileRefOp::mkdir(*a, "new");
	ASSERT_TRUE(made);
	EXPECT_TRUE(is_dir(_root + "/A/new"));
	EXPECT_EQ(_root + "/A/new", made->to_utf8_path());

	_log.begin();
	const FileRefSPtr existing_dir = FileRefOp::mkdir(*a, "B");
	// An existing name yields whatever object bears it, even a plain file, so a caller that needs
	// a folder has to check is_directory().
	const FileRefSPtr existing_file = FileRefOp::mkdir(*a, "d");
	const FileRefSPtr no_parent = FileRefOp::mkdir(*a, "missing/sub");
	const std::string out = _log.end();
	ASSERT_TRUE(existing_dir);
	EXPECT_TRUE(*existing_dir == *make("A/B"));
	ASSERT_TRUE(existing_file);
	EXPECT_FALSE(existing_file->is_directory());
	EXPECT_EQ("d", read_file(existing_file->to_utf8_path()));
	EXPECT_FALSE(no_parent);
	// Neither the existing names nor the missing parent, which gives a null result, leave a trace
	// in the log.
	EXPECT_EQ("", out);
}

TEST_F(FileRefOpTest, UpAndEnter)
{
	const FileRefSPtr c = make("A/B/c");
	const FileRefSPtr b = make("A/B");
	EXPECT_TRUE(*FileRefOp::up(*c) == *b);
	EXPECT_TRUE(*FileRefOp::up(c) == *b);
	// Counts of 0 and 1 both mean the direct parent; 2 goes from A/B/c past B to A.
	EXPECT_TRUE(*FileRefOp::up(c, 0) == *b);
	EXPECT_TRUE(*FileRefOp::up(c, 1) == *b);
	EXPECT_TRUE(*FileRefOp::up(c, 2) == *make("A"));
	// A null reference gives a null result, so calls can be chained without a check in between.
	EXPECT_FALSE(FileRefOp::up(FileRefSPtr()));
	EXPECT_FALSE(FileRefOp::up(FileRefSPtr(), 3));
	// The system root is its own parent.
	EXPECT_EQ("/", FileRefOp::up(FileRefFactory::get_system_root())->to_utf8_path());

	EXPECT_TRUE(*FileRefOp::enter(*make("A"), "B") == *b);
	_log.begin();
	EXPECT_FALSE(FileRefOp::enter(*make("A"), "zz"));
	const std::string out = _log.end();
	EXPECT_NE(std::string::npos, out.find("FSPathMakeRef failed with error -43 for path " + _root + "/A/zz")) << out;

	// A reference to a vanished object has no parent.
	ASSERT_EQ(0, unlink((_root + "/A/B/c").c_str()));
	// up() answers null here, whereas mv(), cp() and rm() throw for a vanished object.
	EXPECT_FALSE(FileRefOp::up(c));
}

TEST_F(FileRefOpTest, MoveRenamesWithinAndAcrossFolders)
{
	const FileRefSPtr moved = FileRefOp::mv(*make("A/d"), *make("empty"), "renamed");
	ASSERT_TRUE(moved);
	EXPECT_EQ(_root + "/empty/renamed", moved->to_utf8_path());
	EXPECT_FALSE(exists(_root + "/A/d"));
	EXPECT_EQ("d", read_file(_root + "/empty/renamed"));

	const FileRefSPtr folder = FileRefOp::mv(*make("A/B"), *make("A"), "B2");
	ASSERT_TRUE(folder);
	EXPECT_EQ("content of c", read_file(_root + "/A/B2/c"));
}

TEST_F(FileRefOpTest, MoveFailsWithoutTouchingEither)
{
	// Takes the name "d" in the target folder, which makes the first case below a collision.
	write_file(_root + "/empty/d", "other");
	struct Case
	{
		std::string name;
		int err;
	};
	const Case cases[] = {
		{ "d", -48 },      // never replaces
		{ "", -37 },
		{ "..", -37 },
		{ "x/y", -37 },    // one name, not a path
	};
	for (auto const& c : cases)
	{
		_log.begin();
		EXPECT_FALSE(FileRefOp::mv(*make("A/d"), *make("empty"), c.name)) << c.name;
		const std::string out = _log.end();
		// The message holds the requested name unchanged, even an invalid one. The closing tab
		// marks where it ends, so the empty name matches only a path that stops after "/empty/".
		const std::string expected = "FileRefOp::mv () - FileManager error #" + std::to_string(c.err)
			+ " : \nsrc: " + _root + "/A/d\n dst:  " + _root + "/empty/" + c.name + "\t";
		EXPECT_NE(std::string::npos, out.find(expected)) << out;
		EXPECT_EQ("d", read_file(_root + "/A/d"));
		EXPECT_EQ("other", read_file(_root + "/empty/d"));
	}

	_log.begin();
	// A folder cannot move into its own subtree; this has its own error code, -50.
	EXPECT_FALSE(FileRefOp::mv(*make("A"), *make("A/B"), "A"));
	EXPECT_NE(std::string::npos, _log.end().find("FileManager error #-50"));
	EXPECT_TRUE(exists(_root + "/A/B/c"));
}

TEST_F(FileRefOpTest, MoveNeverCrossesFileSystems)
{
	// Checked directly, so the error mapping is covered even where the machine offers no second
	// file system.
	EXPECT_EQ(-1303, brn::sys::OsErr::conv_errno(EXDEV));
	// A memory file system where the machine has one beside the test folder.
	struct stat own {};
	struct stat shm {};
	ASSERT_EQ(0, stat(_root.c_str(), &own));
	// Equal device numbers mean the same file system, where the move would simply succeed.
	if (stat("/dev/shm", &shm) != 0 || shm.st_dev == own.st_dev || access("/dev/shm", W_OK) != 0)
	{
		return;
	}
	char templ[] = "/dev/shm/plx-mv.XXXXXX";
	ASSERT_NE(nullptr, mkdtemp(templ));
	const FileRefSPtr other = FileRefFactory::from_utf8_path(templ);
	_log.begin();
	const FileRefSPtr moved = FileRefOp::mv(*make("A/d"), *other, "d");
	const std::string out = _log.end();
	// Runs before the checks so that the folder goes away even if they fail; rmdir() succeeds only
	// if the failed move left nothing in it.
	rmdir(templ);
	EXPECT_FALSE(moved);
	EXPECT_TRUE(exists(_root + "/A/d"));
	EXPECT_NE(std::string::npos, out.find("FileRefOp::mv () - FileManager error #-1303 : ")) << out;
}

TEST_F(FileRefOpTest, CopyDuplicatesFilesAndTrees)
{
	// A mode that a new file would not get under the common umask 022 (0666 becomes 0644), so 0640
	// on the copy must come from the source.
	ASSERT_EQ(0, chmod((_root + "/A/d").c_str(), 0640));
	ASSERT_EQ(0, symlink("c", (_root + "/A/B/link_to_c").c_str()));
	const FileRefSPtr file_copy = FileRefOp::cp(*make("A/d"), *make("empty"), "d_copy");
	ASSERT_TRUE(file_copy);
	EXPECT_EQ(_root + "/empty/d_copy", file_copy->to_utf8_path());
	EXPECT_EQ("d", read_file(_root + "/empty/d_copy"));
	struct stat st {};
	ASSERT_EQ(0, stat((_root + "/empty/d_copy").c_str(), &st));
	EXPECT_EQ(0640u, st.st_mode & 07777);

	const FileRefSPtr tree_copy = FileRefOp::cp(*make("A"), *make("empty"), "A2");
	ASSERT_TRUE(tree_copy);
	EXPECT_EQ((std::vector<std::string> { "B", "d" }), names_in(_root + "/empty/A2"));
	EXPECT_EQ((std::vector<std::string> { "c", "link_to_c" }), names_in(_root + "/empty/A2/B"));
	EXPECT_EQ("content of c", read_file(_root + "/empty/A2/B/c"));
	// readlink() writes no terminator; the zeroed buffer supplies it for EXPECT_STREQ.
	char target[64] = {};
	ASSERT_EQ(1, readlink((_root + "/empty/A2/B/link_to_c").c_str(), target, sizeof(target)));
	EXPECT_STREQ("c", target);
	EXPECT_EQ("content of c", read_file(_root + "/A/B/c"));  // source stays
	EXPECT_EQ((std::vector<std::string> { "A2", "d_copy" }), names_in(_root + "/empty"));
}

TEST_F(FileRefOpTest, FailedCopyLeavesNothingBehind)
{
	write_file(_root + "/empty/taken", "keep");
	_log.begin();
	// Three refusals: a name already taken (-48), a target inside the source (-50) and a path in
	// place of a name (-37).
	EXPECT_FALSE(FileRefOp::cp(*make("A"), *make("empty"), "taken"));
	EXPECT_FALSE(FileRefOp::cp(*make("A"), *make("A/B"), "inside"));
	EXPECT_FALSE(FileRefOp::cp(*make("A/d"), *make("empty"), "../escape"));
	const std::string out = _log.end();
	EXPECT_NE(std::string::npos, out.find("FileRefOp::cp () - FileManager error #-48 : \nsrc: " + _root + "/A\n dst:  " + _root + "/empty/taken")) << out;
	EXPECT_NE(std::string::npos, out.find("FileRefOp::cp () - FileManager error #-50 : ")) << out;
	EXPECT_NE(std::string::npos, out.find("FileRefOp::cp () - FileManager error #-37 : ")) << out;
	EXPECT_EQ("keep", read_file(_root + "/empty/taken"));
	// The listings show that no partial copy or temporary entry remains in either target folder.
	EXPECT_EQ((std::vector<std::string> { "taken" }), names_in(_root + "/empty"));
	EXPECT_EQ((std::vector<std::string> { "c" }), names_in(_root + "/A/B"));
	EXPECT_FALSE(exists(_root + "/escape"));
}

TEST_F(FileRefOpTest, OperationsOnAVanishedSourceThrowFromThePath)
{
	// The reference is made before the unlink, as make() needs the file to exist.
	const FileRefSPtr d = make("A/d");
	ASSERT_EQ(0, unlink((_root + "/A/d").c_str()));
	EXPECT_THROW(FileRefOp::mv(*d, *make("empty"), "x"), std::runtime_error);
	EXPECT_THROW(FileRefOp::cp(*d, *make("empty"), "x"), std::runtime_error);
	EXPECT_THROW(FileRefOp::rm(*d), std::runtime_error);
}
