/*
 * Checks how well-known folders, plain paths, file URLs and saved bytes become file references.
 * Folder lookups depend on environment variables, so the tests point these at a temporary folder
 * through EnvOverride, which puts them back at the end of its scope. A failed lookup gives an
 * empty pointer, and in the captured cases a log line with a numeric code: -43 for something not
 * found, -120 for a file standing where a folder is needed, -50 for malformed saved bytes.
 * path_of() lets an empty pointer be compared like any path.
 */
#include "brn/sys/FileRefFactory.h"

#include "brn/sys/posix/FileRefImpl.h"
#include "brn/sys/posix/OsErr.h"
#include "lib/brn/sys/FileTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

using brn::sys::FileRef;
using brn::sys::FileRefFactory;
using brn::sys::FileRefSPtr;
using namespace file_test;

namespace
{

// Sets (or with nullptr removes) an environment variable for one scope.
class EnvOverride
{
public:
	// Changes the environment of the whole process, so code running in other threads would see it
	// too. A null val removes the variable, which differs from setting it to an empty string.
	EnvOverride(char const* name, char const* val)
	:	_name(name)
	{
		char const* old = std::getenv(name);
		if (old != nullptr)
		{
			// Copied at once, because the text returned by getenv() may not survive the setenv()
			// or unsetenv() below.
			_old = old;
		}
		if (val != nullptr)
		{
			setenv(name, val, 1);
		}
		else
		{
			unsetenv(name);
		}
	}
	// Restores the exact earlier state, including absence. Nested overrides of one variable unwind
	// correctly because scopes end in reverse order.
	~EnvOverride()
	{
		if (_old)
		{
			setenv(_name.c_str(), _old->c_str(), 1);
		}
		else
		{
			unsetenv(_name.c_str());
		}
	}

private:
	std::string _name;
	// Empty when the variable was not set at all, as opposed to set to "".
	std::optional<std::string> _old;
};

// An unset variable and an empty one both read as "", so this can't tell them apart.
std::string env(char const* name)
{
	char const* val = std::getenv(name);
	return (val != nullptr) ? val : "";
}

// Gives a text that matches no real path for an empty pointer, so a failed lookup shows up as a
// mismatch and not as a null dereference.
std::string path_of(FileRefSPtr const& ref)
{
	return ref ? ref->to_utf8_path() : std::string("<empty>");
}

}  // namespace

class FileRefFactoryTest : public ::testing::Test
{
protected:
	LogToStdout _log;
	plx_test::TempDir _dir;
};

TEST_F(FileRefFactoryTest, UserFoldersFollowTheXdgVariablesAndAreCreated)
{
	const std::string home = env("HOME");
	const std::string data = env("XDG_DATA_HOME");
	// Neither "tmp" nor "sub" exists yet, so get_temporary() has to create both levels.
	const EnvOverride tmp("TMPDIR", (_dir.path() + "/tmp/sub").c_str());
	struct Case
	{
		FileRefSPtr (*fnc)();
		std::string expected;
	};
	const Case cases[] = {
		{ &FileRefFactory::get_user_preferences, env("XDG_CONFIG_HOME") },
		{ &FileRefFactory::get_user_log,         env("XDG_STATE_HOME") },
		{ &FileRefFactory::get_user_cache,       env("XDG_CACHE_HOME") },
		{ &FileRefFactory::get_user_desktop,     home + "/Desktop" },
		{ &FileRefFactory::get_user_documents,   home + "/Documents" },
		{ &FileRefFactory::get_temporary,        _dir.path() + "/tmp/sub" },
	};
	for (auto const& c : cases)
	{
		// The call comes before the expected path is examined, as it may be what creates the
		// folder.
		const FileRefSPtr ref = c.fnc();
		ASSERT_TRUE(ref) << c.expected;
		EXPECT_EQ(real(c.expected), ref->to_utf8_path());
		EXPECT_TRUE(is_dir(c.expected)) << c.expected;
		EXPECT_TRUE(ref->is_directory());
	}

	const int user = FileRefFactory::Domain_USER;
	// Application support and library are the same place in the user domain, the data folder
	// itself, while the trash is a folder below it.
	EXPECT_EQ(real(data), path_of(FileRefFactory::from_folder_type(user, FileRefFactory::FolderType_APP_SUPPORT)));
	EXPECT_EQ(real(data), path_of(FileRefFactory::from_folder_type(user, FileRefFactory::FolderType_LIBRARY)));
	EXPECT_EQ(data + "/Trash", path_of(FileRefFactory::from_folder_type(user, 0x74727368)));  // 'trsh'
	EXPECT_EQ(home + "/.vst", path_of(FileRefFactory::from_folder_type(user, FileRefFactory::FolderType_VST)));
	EXPECT_EQ("/", path_of(FileRefFactory::get_system_root()));
}

TEST_F(FileRefFactoryTest, MissingOrRelativeXdgVariablesFallBackToHome)
{
	const std::string home = env("HOME");
	// The three variables cover the three ways to be unusable: not set, relative and empty. Each
	// must lead to its own default below HOME.
	const EnvOverride config("XDG_CONFIG_HOME", nullptr);
	const EnvOverride state("XDG_STATE_HOME", "relative/state");
	const EnvOverride cache("XDG_CACHE_HOME", "");
	const EnvOverride tmp("TMPDIR", nullptr);
	EXPECT_EQ(home + "/.config", path_of(FileRefFactory::get_user_preferences()));
	EXPECT_EQ(home + "/.local/state", path_of(FileRefFactory::get_user_log()));
	EXPECT_EQ(home + "/.cache", path_of(FileRefFactory::get_user_cache()));
	EXPECT_EQ(real("/tmp"), path_of(FileRefFactory::get_temporary()));
}

TEST_F(FileRefFactoryTest, SharedFoldersLieUnderTheSharedRoot)
{
	// The folder is not there at first, so the lookups below must also make the root.
	const std::string root = _dir.path() + "/shared";
	const EnvOverride shared("BRANTEL_SHARED_ROOT", root.c_str());
	EXPECT_EQ(root, path_of(FileRefFactory::get_shared_app_data()));
	// In the local domain the library is the shared root itself, where the user domain gives the
	// data folder.
	EXPECT_EQ(root, path_of(FileRefFactory::from_folder_type(FileRefFactory::Domain_LOCAL, FileRefFactory::FolderType_LIBRARY)));
	EXPECT_EQ(root + "/applications", path_of(FileRefFactory::get_applications()));
	EXPECT_EQ(root + "/Shared", path_of(FileRefFactory::get_shared_user_datas()));
	EXPECT_EQ(root + "/Preferences", path_of(FileRefFactory::get_common_preferences()));
	EXPECT_EQ(root + "/fonts", path_of(FileRefFactory::get_fonts()));
	EXPECT_TRUE(is_dir(root + "/fonts"));
}

// Telling the user where things would go makes nothing.
TEST_F(FileRefFactoryTest, AFolderPathIsReadWithoutMakingTheFolder)
{
	const std::string root = _dir.path() + "/shared";
	const EnvOverride shared("BRANTEL_SHARED_ROOT", root.c_str());
	std::string path;
	ASSERT_TRUE(FileRefFactory::get_folder_path(FileRefFactory::Domain_LOCAL, FileRefFactory::FolderType_FONTS, path));
	EXPECT_EQ(root + "/fonts", path);
	// Not even the parent was made, although the path was returned.
	EXPECT_FALSE(is_dir(root));
	ASSERT_TRUE(FileRefFactory::get_folder_path(FileRefFactory::Domain_USER, FileRefFactory::FolderType_VST, path));
	EXPECT_EQ(env("HOME") + "/.vst", path);
	// An unknown type is refused with false, with no path promised.
	EXPECT_FALSE(FileRefFactory::get_folder_path(FileRefFactory::Domain_USER, 0x61626364, path));  // 'abcd'
}

TEST_F(FileRefFactoryTest, UnknownOrUncreatableFolderIsEmptyAndLogged)
{
	_log.begin();
	EXPECT_FALSE(FileRefFactory::from_folder_type(FileRefFactory::Domain_USER, 0x666F6F21));  // 'foo!'
	// The domain is the unknown part here; the folder type is a valid one.
	EXPECT_FALSE(FileRefFactory::from_folder_type(-32764, FileRefFactory::FolderType_PREFERENCES));
	write_file(_dir.file("file"), "x");
	{
		// The parent of the wanted folder is a regular file, so creating it can't succeed, even
		// for a user with every permission.
		const EnvOverride state("XDG_STATE_HOME", (_dir.file("file") + "/state").c_str());
		EXPECT_FALSE(FileRefFactory::get_user_log());
	}
	const std::string out = _log.end();
	// The log shows domain and type in decimal: 1718578977 is 0x666F6F21, the type asked for
	// above, and 1819240307 is 0x6C6F6773, the letters 'logs'.
	EXPECT_NE(std::string::npos, out.find("FSFindFolder (-32763 - 1718578977) failed with error -43")) << out;
	EXPECT_NE(std::string::npos, out.find("FSFindFolder (-32764 - 1886545254) failed with error -43")) << out;
	EXPECT_NE(std::string::npos, out.find("FSFindFolder (-32763 - 1819240307) failed with error -120")) << out;
}

// The lookup tells its caller why it failed, and every code of the file
// services has words for the user that carry no number.
TEST_F(FileRefFactoryTest, AFailedLookupGivesItsCodeAndTheCodeHasWords)
{
	write_file(_dir.file("file"), "x");
	int err = 0;
	EXPECT_FALSE(FileRefFactory::from_folder_type(FileRefFactory::Domain_USER, 0x666F6F21, err));
	EXPECT_EQ(brn::sys::OsErr::Code_NOT_FOUND, err);
	// A file inside the path, and a file that is the folder itself.
	for (std::string const& state_path : { _dir.file("file") + "/state", _dir.file("file") })
	{
		const EnvOverride state("XDG_STATE_HOME", state_path.c_str());
		EXPECT_FALSE(FileRefFactory::from_folder_type(FileRefFactory::Domain_USER, FileRefFactory::FolderType_LOGS, err)) << state_path;
		EXPECT_EQ(brn::sys::OsErr::Code_DIR_NOT_FOUND, err) << state_path;
	}
	// A success must set the code back to 0, since err still holds the failure of the loop before.
	EXPECT_TRUE(FileRefFactory::from_folder_type(FileRefFactory::Domain_USER, FileRefFactory::FolderType_TEMPORARY, err));
	EXPECT_EQ(0, err);

	using brn::sys::OsErr;
	const int codes [] = {
		OsErr::Code_DISK_FULL, OsErr::Code_IO, OsErr::Code_BAD_NAME, OsErr::Code_TOO_MANY_OPEN, OsErr::Code_NOT_FOUND,
		OsErr::Code_VOLUME_LOCKED, OsErr::Code_BUSY, OsErr::Code_DUPLICATE, OsErr::Code_PARAM, OsErr::Code_MEM_FULL,
		OsErr::Code_DIR_NOT_FOUND, OsErr::Code_DIFFERENT_VOLUME, OsErr::Code_NO_MORE_ITEMS, OsErr::Code_ACCESS_DENIED,
	};
	std::set<std::string> texts;
	for (int code : codes)
	{
		const std::string text = OsErr::describe(code);
		// Digits are banned from the known texts because a number marks the fallback for an
		// unknown code, as in "error -9999" below.
		EXPECT_EQ(std::string::npos, text.find_first_of("0123456789")) << code << ": " << text;
		// insert() reports false for a text already in the set, so two codes sharing the same
		// words fail here.
		EXPECT_TRUE(texts.insert(text).second) << code << ": " << text;
	}
	EXPECT_EQ("a file stands where a folder should be", OsErr::describe(-120));
	EXPECT_EQ("error -9999", OsErr::describe(-9999));
}

TEST_F(FileRefFactoryTest, GetPathMatchesTheNamedFunctions)
{
	const std::string shared = _dir.path() + "/shared";
	const EnvOverride env_shared("BRANTEL_SHARED_ROOT", shared.c_str());
	// Pairs each path identifier with the function that must give the same place; a crossed entry
	// in either one breaks the equality below.
	const std::pair<FileRefFactory::Path, FileRefSPtr (*)()> rows[] = {
		{ FileRefFactory::Path_SYSTEM_ROOT,        &FileRefFactory::get_system_root },
		{ FileRefFactory::Path_WORKING_DIR,        &FileRefFactory::get_working_dir },
		{ FileRefFactory::Path_CUR_APPLICATION,    &FileRefFactory::get_cur_application },
		{ FileRefFactory::Path_USER_DOCUMENTS,     &FileRefFactory::get_user_documents },
		{ FileRefFactory::Path_USER_DESKTOP,       &FileRefFactory::get_user_desktop },
		{ FileRefFactory::Path_USER_LOG,           &FileRefFactory::get_user_log },
		{ FileRefFactory::Path_USER_PREFERENCES,   &FileRefFactory::get_user_preferences },
		{ FileRefFactory::Path_USER_CACHE,         &FileRefFactory::get_user_cache },
		{ FileRefFactory::Path_FONTS,              &FileRefFactory::get_fonts },
		{ FileRefFactory::Path_COMMON_PREFERENCES, &FileRefFactory::get_common_preferences },
	};
	for (auto const& [which, fnc] : rows)
	{
		const FileRefSPtr a = FileRefFactory::get_path(which);
		const FileRefSPtr b = fnc();
		ASSERT_TRUE(a && b) << which;
		EXPECT_TRUE(*a == *b) << which;
		// One holder, even though b was fetched for the same place: the two calls don't hand out a
		// shared cached pointer.
		EXPECT_EQ(1, a.get_count());
	}
	// Values outside the table of identifiers give an empty pointer.
	EXPECT_FALSE(FileRefFactory::get_path(FileRefFactory::Path(10)));
	EXPECT_FALSE(FileRefFactory::get_path(FileRefFactory::Path(-1)));

	char cwd[4096];
	ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
	EXPECT_EQ(real(cwd), path_of(FileRefFactory::get_working_dir()));
	// On Linux this entry is a link to the running executable.
	EXPECT_EQ(real("/proc/self/exe"), path_of(FileRefFactory::get_cur_application()));
}

TEST_F(FileRefFactoryTest, PathsResolveToTheObjectOrLogTheMissingPath)
{
	write_file(_dir.file("a.txt"), "a");
	// The target is relative to the link's own folder, so it resolves whatever the working
	// directory is.
	ASSERT_EQ(0, symlink("a.txt", _dir.file("link").c_str()));
	ASSERT_EQ(0, mkdir(_dir.file("sub").c_str(), 0700));

	EXPECT_EQ(real(_dir.file("a.txt")), path_of(FileRefFactory::from_utf8_path(_dir.file("a.txt"))));
	// A link given as a path designates its target.
	EXPECT_EQ(real(_dir.file("a.txt")), path_of(FileRefFactory::from_utf8_path(_dir.file("link"))));
	EXPECT_EQ(real(_dir.file("sub")), path_of(FileRefFactory::from_utf8_path(_dir.file("sub") + "/")));
	// Dot segments are resolved too, so different spellings of a path give the same one.
	EXPECT_EQ(real(_dir.file("sub")), path_of(FileRefFactory::from_utf8_path(_dir.file("sub/../sub"))));

	_log.begin();
	const std::string missing = _dir.file("missing.txt");
	EXPECT_FALSE(FileRefFactory::from_utf8_path(missing));
	// A regular file used as a folder has its own code, -120, apart from the -43 of a missing
	// name.
	EXPECT_FALSE(FileRefFactory::from_utf8_path(_dir.file("a.txt") + "/x"));
	EXPECT_FALSE(FileRefFactory::from_utf8_path(""));
	const std::string out = _log.end();
	EXPECT_NE(std::string::npos, out.find("FSPathMakeRef failed with error -43 for path " + missing)) << out;
	EXPECT_NE(std::string::npos, out.find("FSPathMakeRef failed with error -120 for path " + _dir.file("a.txt") + "/x")) << out;
	// One line for each of the three failures, the empty path included.
	EXPECT_EQ(3, count_lines_with(out, "FSPathMakeRef failed"));
}

TEST_F(FileRefFactoryTest, FileUrls)
{
	write_file(_dir.file("my file.txt"), "x");
	const std::string target = real(_dir.file("my file.txt"));
	// The space is written as %20, since a raw one makes the URL malformed.
	std::string encoded = _dir.path() + "/my%20file.txt";
	struct Case
	{
		std::string url;
		bool found;
		bool logged;
	};
	// The first four are accepted: an empty host or localhost, a scheme in capitals, a query and
	// fragment to ignore, and no slashes for the host. The next four parse but lead to no usable
	// local file: an encoded null byte, another host, another scheme, a missing file. The last
	// four can't be parsed: a raw space, an escape cut short, one that is not hexadecimal, and an
	// empty text.
	const Case cases[] = {
		{ "file://" + encoded, true, false },
		{ "file://localhost" + encoded, true, false },
		{ "FILE://" + encoded + "?query#frag", true, false },
		{ "file:" + encoded, true, false },
		{ "file://" + _dir.path() + "/my%20file.txt%00", false, false },
		{ "file://otherhost" + encoded, false, false },
		{ "http://localhost" + encoded, false, false },
		{ "file://" + _dir.path() + "/missing", false, false },
		{ "file://" + _dir.path() + "/my file.txt", false, true },
		{ "file://" + _dir.path() + "/my%2", false, true },
		{ "file://" + _dir.path() + "/my%zzfile", false, true },
		{ "", false, true },
	};
	for (auto const& c : cases)
	{
		_log.begin();
		const FileRefSPtr ref = FileRefFactory::from_file_url(c.url);
		const std::string out = _log.end();
		EXPECT_EQ(c.found, bool(ref)) << c.url;
		if (ref)
		{
			EXPECT_EQ(target, ref->to_utf8_path());
		}
		// Compares presence with expectation in both directions, so a parse error logged for a
		// well-formed URL fails as well. Only this message is looked at.
		EXPECT_EQ(c.logged, out.find("CFURLCreateWithBytes failed path " + c.url) != std::string::npos) << c.url << out;
	}
}

TEST_F(FileRefFactoryTest, PersistentFormRoundTripsAndReplacesTheVector)
{
	write_file(_dir.file("f.bin"), "data");
	ASSERT_EQ(0, mkdir(_dir.file("folder").c_str(), 0700));
	ASSERT_EQ(0, symlink("f.bin", _dir.file("link").c_str()));
	// Filled with far more bytes than a path needs, so that save() would be caught appending or
	// leaving a tail behind.
	FileRef::AliasData data(10000, 0xAA);
	for (char const* name : { "f.bin", "folder" })
	{
		const FileRefSPtr ref = FileRefFactory::from_utf8_path(_dir.file(name));
		ASSERT_TRUE(ref);
		ref->save(data);
		const std::string path = ref->to_utf8_path();
		// Five bytes of header, "BFRA" and a byte of value 1, then the path with no terminator.
		// For a path of 20 bytes the vector must have 25.
		ASSERT_EQ(5 + path.size(), data.size());
		EXPECT_EQ("BFRA\x01" + path, std::string(data.begin(), data.end()));
		const FileRefSPtr back = FileRefFactory::load(data);
		ASSERT_TRUE(back);
		// Compares the objects referred to and not the pointers, which differ.
		EXPECT_TRUE(*back == *ref);
		EXPECT_EQ(path, back->to_utf8_path());
	}
}

TEST_F(FileRefFactoryTest, LoadOfUnresolvableBytesIsEmptyAfterOneLogLine)
{
	write_file(_dir.file("gone"), "x");
	FileRef::AliasData gone_data;
	// Saved while the file still exists, then the file is removed: the bytes stay well formed, so
	// the failure is -43 and not -50.
	FileRefFactory::from_utf8_path(_dir.file("gone"))->save(gone_data);
	ASSERT_EQ(0, unlink(_dir.file("gone").c_str()));

	// Takes a std::string, whose length is explicit, so the case with a null byte inside the path
	// reaches load() whole. Its 11 counts 5 header bytes, 4 for "/tmp", the null byte and the "x".
	auto bytes = [](std::string const& s) { return FileRef::AliasData(s.begin(), s.end()); };
	struct Case
	{
		FileRef::AliasData data;
		int err;
	};
	// After the deleted file, each entry breaks one rule of the format: no bytes, no path, a wrong
	// mark, a wrong fifth byte, a relative path, a null byte in the path, and a path longer than
	// the 4096 bytes Linux allows.
	const Case cases[] = {
		{ gone_data, -43 },
		{ {}, -50 },
		{ bytes("BFRA\x01"), -50 },
		{ bytes("XXXX\x01/tmp"), -50 },
		{ bytes("BFRA\x02/tmp"), -50 },
		{ bytes("BFRA\x01relative"), -50 },
		{ bytes(std::string("BFRA\x01/tmp\0x", 11)), -50 },
		{ bytes("BFRA\x01/" + std::string(5000, 'a')), -50 },
	};
	for (auto const& c : cases)
	{
		_log.begin();
		EXPECT_FALSE(FileRefFactory::load(c.data));
		const std::string out = _log.end();
		EXPECT_EQ(1, count_lines_with(out, "FSResolveAlias failed with error " + std::to_string(c.err))) << out;
		// The whole output is one line, so no second message accompanies the failure.
		EXPECT_EQ(1, count_lines_with(out, "\n"));
	}
}

TEST_F(FileRefFactoryTest, SharedPointersStartWithOneHolder)
{
	const FileRefSPtr ref = FileRefFactory::from_utf8_path(_dir.path());
	ASSERT_TRUE(ref);
	// The returned pointer is the only holder: the factory keeps none for itself, so the reference
	// goes when the caller drops it.
	EXPECT_EQ(1, ref.get_count());
	const FileRefSPtr copy = ref;
	EXPECT_EQ(2, ref.get_count());
}
