/*
 * Turns paths, file URLs, special folder types and saved alias records into FileRef objects. Each
 * route first obtains an FsRef, which from_fsref() then wraps. Special folders come from one table
 * whose rows join a base location, often taken from the environment, with a sub-path.
 * from_folder_type() creates the missing folders on the way, while get_folder_path() just composes
 * the text. A failure gives an empty pointer, and several routes log it first.
 */
#include "brn/sys/FileRefFactory.h"

#include "brn/sys/posix/FileRefImpl.h"
#include "brn/sys/posix/FsRef.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/LogMsg.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace brn::sys
{

namespace
{

// Starting points of the table rows. read_base() resolves them anew at each lookup, so a changed
// environment variable takes effect at once.
enum class Base
{
	ROOT,      // "/"
	HOME,      // $HOME, else the password database
	CONFIG,    // $XDG_CONFIG_HOME or ~/.config
	STATE,     // $XDG_STATE_HOME or ~/.local/state
	DATA,      // $XDG_DATA_HOME or ~/.local/share
	CACHE,     // $XDG_CACHE_HOME or ~/.cache
	TMP,       // $TMPDIR or /tmp
	SHARED,    // $BRANTEL_SHARED_ROOT or /usr/local/share: the shared Library root
	ABSOLUTE   // the sub-path alone
};

// Domain and folder type together form the key, and find_folder_path() takes the first row that
// matches both. An empty sub-path means the base itself.
struct SpecialFolder
{
	int _domain;
	unsigned int _folder_type;
	Base _base;
	char const* _sub_path;
};

typedef FileRefFactory F;

// The one table of special folders.
const SpecialFolder special_folder_table[] = {
	{ F::Domain_SYSTEM, F::FolderType_ROOT,         Base::ROOT,     ""                   },

	{ F::Domain_LOCAL,  F::FolderType_LIBRARY,      Base::SHARED,   ""                   },
	{ F::Domain_LOCAL,  F::FolderType_APP_SUPPORT,  Base::SHARED,   ""                   },
	{ F::Domain_LOCAL,  F::FolderType_APPLICATIONS, Base::SHARED,   "applications"       },
	{ F::Domain_LOCAL,  F::FolderType_SHARED_DATA,  Base::SHARED,   "Shared"             },
	{ F::Domain_LOCAL,  F::FolderType_PREFERENCES,  Base::SHARED,   "Preferences"        },
	{ F::Domain_LOCAL,  F::FolderType_FONTS,        Base::SHARED,   "fonts"              },
	{ F::Domain_LOCAL,  F::FolderType_VST,          Base::ABSOLUTE, "/usr/local/lib/vst" },

	{ F::Domain_USER,   F::FolderType_PREFERENCES,  Base::CONFIG,   ""                   },
	{ F::Domain_USER,   F::FolderType_LOGS,         Base::STATE,    ""                   },
	{ F::Domain_USER,   F::FolderType_LIBRARY,      Base::DATA,     ""                   },
	{ F::Domain_USER,   F::FolderType_APP_SUPPORT,  Base::DATA,     ""                   },
	{ F::Domain_USER,   F::FolderType_CACHE,        Base::CACHE,    ""                   },
	{ F::Domain_USER,   F::FolderType_TEMPORARY,    Base::TMP,      ""                   },
	{ F::Domain_USER,   F::FolderType_TRASH,        Base::DATA,     "Trash"              },
	{ F::Domain_USER,   F::FolderType_DESKTOP,      Base::HOME,     "Desktop"            },
	{ F::Domain_USER,   F::FolderType_DOCUMENTS,    Base::HOME,     "Documents"          },
	{ F::Domain_USER,   F::FolderType_VST,          Base::HOME,     ".vst"               },
};

// Only absolute values count, as the XDG rules say for their variables.
bool read_env_path(std::string& path, char const* name)
{
	// On false the caller's path is left untouched, which lets the callers go on to their
	// fallback.
	char const* val = std::getenv(name);
	if (val == nullptr || val[0] != '/')
	{
		return false;
	}
	path = val;
	return true;
}

bool read_home(std::string& path)
{
	if (read_env_path(path, "HOME"))
	{
		return true;
	}
	// Holds the strings that pw points into, so it must live until pw_dir is copied to path.
	std::vector<char> buf(16384);
	passwd pw {};
	passwd* pw_ptr = nullptr;
	// A user without an entry gives a return value of 0 with a null pw_ptr, so both are tested.
	if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &pw_ptr) != 0
	 || pw_ptr == nullptr || pw_ptr->pw_dir == nullptr || pw_ptr->pw_dir[0] != '/')
	{
		return false;
	}
	path = pw_ptr->pw_dir;
	return true;
}

// The sub-path is added to the home folder only, never to the variable's value.
// XDG_CACHE_HOME=/var/c gives "/var/c"; without it, HOME=/home/u gives "/home/u/.cache".
bool read_home_sub(std::string& path, char const* var, char const* sub)
{
	if (read_env_path(path, var))
	{
		return true;
	}
	if (!read_home(path))
	{
		return false;
	}
	path += sub;
	return true;
}

// Fails when a home folder is needed and none is found; the bases with a fixed fallback succeed.
bool read_base(std::string& path, Base base)
{
	switch (base)
	{
	case Base::ROOT:     path = "/"; return true;
	case Base::HOME:     return read_home(path);
	case Base::CONFIG:   return read_home_sub(path, "XDG_CONFIG_HOME", "/.config");
	case Base::STATE:    return read_home_sub(path, "XDG_STATE_HOME", "/.local/state");
	case Base::DATA:     return read_home_sub(path, "XDG_DATA_HOME", "/.local/share");
	case Base::CACHE:    return read_home_sub(path, "XDG_CACHE_HOME", "/.cache");
	case Base::TMP:
		if (!read_env_path(path, "TMPDIR"))
		{
			path = "/tmp";
		}
		return true;
	case Base::SHARED:
		if (!read_env_path(path, "BRANTEL_SHARED_ROOT"))
		{
			path = "/usr/local/share";
		}
		return true;
	// Cleared because find_folder_path() appends the sub-path to whatever the caller's string
	// holds.
	case Base::ABSOLUTE: path.clear(); return true;
	}
	return false;
}

// Makes every missing folder of the path; 0 or an OsErr code. A folder that
// is there already takes one look: settings reads ask for theirs each time.
int make_folders(std::string const& path, mode_t mode)
{
	// stat() follows links, so a link to a folder counts as the folder.
	struct stat st {};
	if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
	{
		return 0;
	}
	// Starts behind the leading '/'. For "/a/b" the first round finds end 2 and makes "/a", the
	// second finds end 4 and makes "/a/b", then pos is 5 and the loop stops.
	size_t pos = 1;
	while (pos <= path.size())
	{
		size_t end = path.find('/', pos);
		if (end == std::string::npos)
		{
			end = path.size();
		}
		// Equal positions mean a doubled or trailing '/', which names no folder of its own.
		if (end > pos)
		{
			const std::string part = path.substr(0, end);
			// EEXIST is no failure: the folder may have been there or been made by another process
			// meanwhile. Whether the last one really is a folder is settled by the stat() below.
			if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
			{
				return OsErr::conv_errno(errno);
			}
		}
		pos = end + 1;
	}
	if (::stat(path.c_str(), &st) != 0)
	{
		return OsErr::conv_errno(errno);
	}
	return S_ISDIR(st.st_mode) ? 0 : OsErr::Code_DIR_NOT_FOUND;
}

// Composes the path without creating or checking the folder. False means an unlisted pair of
// domain and type, or no home folder.
bool find_folder_path(int domain, unsigned int folder_type, std::string& path)
{
	for (auto const& row : special_folder_table)
	{
		if (row._domain != domain || row._folder_type != folder_type)
		{
			continue;
		}
		if (!read_base(path, row._base))
		{
			return false;
		}
		if (row._sub_path[0] != '\0')
		{
			// Adds one separator where it is needed: "/usr/local/share" and "fonts" give
			// "/usr/local/share/fonts". An ABSOLUTE base is empty, so its sub-path stands
			// unchanged.
			if (!path.empty() && path.back() != '/' && row._sub_path[0] != '/')
			{
				path += '/';
			}
			path += row._sub_path;
		}
		return true;
	}
	return false;
}

int find_folder(FsRef& ref, int domain, unsigned int folder_type)
{
	std::string path;
	if (!find_folder_path(domain, folder_type, path))
	{
		return OsErr::Code_NOT_FOUND;
	}
	// Private to the user, as the XDG rules ask of the folders they name.
	const mode_t mode = (domain == F::Domain_USER) ? 0700 : 0755;
	// The mode, reduced by the process umask, goes to every folder made here, parents included.
	// Existing folders keep theirs.
	const int ret = make_folders(path, mode);
	if (ret != 0)
	{
		return ret;
	}
	return FsRef::make_from_path(ref, path, true);
}

int hex_val(char c)
{
	if (c >= '0' && c <= '9') { return c - '0'; }
	if (c >= 'a' && c <= 'f') { return c - 'a' + 10; }
	if (c >= 'A' && c <= 'F') { return c - 'A' + 10; }
	return -1;
}

// Folds only a, so b must be given in lower case. ASCII letters alone are folded, whatever the
// locale. "FILE" matches "file"; "files" does not, because i stops at 4 with a character left.
bool is_equal_nocase(std::string const& a, char const* b)
{
	size_t i = 0;
	for ( ; i < a.size() && b[i] != '\0'; ++i)
	{
		const char ca = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] - 'A' + 'a') : a[i];
		if (ca != b[i])
		{
			return false;
		}
	}
	return i == a.size() && b[i] == '\0';
}

// Splits a URL text; false when the bytes do not form a URL at all.
bool check_url_syntax(std::string const& url)
{
	if (url.empty())
	{
		return false;
	}
	for (size_t pos = 0; pos < url.size(); ++pos)
	{
		// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
		// the test below would refuse them as control characters.
		const unsigned char c = static_cast<unsigned char>(url[pos]);
		if (c <= 0x20 || c == 0x7F)
		{
			return false;
		}
		if (c == '%')
		{
			// Both hex digits must lie inside the text: "%4" at the end is refused.
			// decode_file_url() reads them without a test of its own and depends on this.
			if (pos + 2 >= url.size() || hex_val(url[pos + 1]) < 0 || hex_val(url[pos + 2]) < 0)
			{
				return false;
			}
		}
	}
	return true;
}

// The decoded path of a local file URL; false when it designates no local file.
bool decode_file_url(std::string& path, std::string const& url)
{
	// Expects a text that check_url_syntax() has accepted.
	const size_t colon_pos = url.find(':');
	if (colon_pos == std::string::npos || !is_equal_nocase(url.substr(0, colon_pos), "file"))
	{
		return false;
	}
	std::string rest = url.substr(colon_pos + 1);
	// The query and fragment are cut before decoding, so an escaped "%3F" stays in the path as a
	// '?'.
	rest = rest.substr(0, rest.find_first_of("?#"));
	if (rest.compare(0, 2, "//") == 0)
	{
		const size_t path_pos = rest.find('/', 2);
		// For "//localhost/tmp" path_pos is 11, the host is the 9 characters from 2 on, and "/tmp"
		// remains. Without a further '/' the host takes the whole rest and the path ends up empty,
		// which is refused at the end.
		const std::string host = rest.substr(2, path_pos - 2);
		if (!host.empty() && !is_equal_nocase(host, "localhost"))
		{
			return false;
		}
		rest = (path_pos == std::string::npos) ? std::string() : rest.substr(path_pos);
	}
	path.clear();
	for (size_t pos = 0; pos < rest.size(); ++pos)
	{
		if (rest[pos] == '%')
		{
			// "%41" gives 4 * 16 + 1 = 65, the letter 'A'. The two digits are skipped here and the
			// '%' by the loop.
			path += static_cast<char>(hex_val(rest[pos + 1]) * 16 + hex_val(rest[pos + 2]));
			pos += 2;
		}
		else
		{
			path += rest[pos];
		}
	}
	// A decoded "%00" would cut the path short in the C calls that take it, so it is refused.
	return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
}

}  // namespace

FileRefSPtr FileRefFactory::from_fsref(FsRef const& ref)
{
	FileRefImpl impl(ref);
	return FileRefSPtr(new FileRef(&impl));
}

FileRefSPtr FileRefFactory::from_file_url(std::string const& url)
{
	// Comes first because the decoder relies on complete escapes. This refusal is logged, whereas
	// a URL that names no local file returns empty without a message.
	if (!check_url_syntax(url))
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "CFURLCreateWithBytes failed path %1%", url.c_str());
		return FileRefSPtr();
	}
	std::string path;
	FsRef ref;
	if (!decode_file_url(path, url) || FsRef::make_from_path(ref, path, true) != 0)
	{
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

FileRefSPtr FileRefFactory::from_utf8_path(std::string const& path)
{
	FsRef ref;
	const int ret = FsRef::make_from_path(ref, path, true);
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FSPathMakeRef failed with error %1% for path %2%", ret, path.c_str());
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

FileRefSPtr FileRefFactory::from_folder_type(int domain, unsigned int folder_type)
{
	int err = 0;
	return from_folder_type(domain, folder_type, err);
}

FileRefSPtr FileRefFactory::from_folder_type(int domain, unsigned int folder_type, int& err)
{
	FsRef ref;
	// Overwrites err on every call, with 0 on success, so the caller need not set it beforehand.
	err = find_folder(ref, domain, folder_type);
	if (err != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FSFindFolder (%1% - %2%) failed with error %3%", domain, folder_type, err);
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

bool FileRefFactory::get_folder_path(int domain, unsigned int folder_type, std::string& path)
{
	// Unlike from_folder_type(), this makes no folder and logs nothing; the path returned may not
	// exist.
	return find_folder_path(domain, folder_type, path);
}

FileRefSPtr FileRefFactory::get_system_root()
{
	return from_folder_type(Domain_SYSTEM, FolderType_ROOT);
}

FileRefSPtr FileRefFactory::get_applications()
{
	return from_folder_type(Domain_LOCAL, FolderType_APPLICATIONS);
}

FileRefSPtr FileRefFactory::get_shared_app_data()
{
	// In the table this pair has an empty sub-path, so the result is the shared root itself, as
	// for the local Library.
	return from_folder_type(Domain_LOCAL, FolderType_APP_SUPPORT);
}

FileRefSPtr FileRefFactory::get_shared_user_datas()
{
	return from_folder_type(Domain_LOCAL, FolderType_SHARED_DATA);
}

FileRefSPtr FileRefFactory::get_common_preferences()
{
	return from_folder_type(Domain_LOCAL, FolderType_PREFERENCES);
}

FileRefSPtr FileRefFactory::get_fonts()
{
	return from_folder_type(Domain_LOCAL, FolderType_FONTS);
}

FileRefSPtr FileRefFactory::get_temporary()
{
	return from_folder_type(Domain_USER, FolderType_TEMPORARY);
}

FileRefSPtr FileRefFactory::get_user_cache()
{
	return from_folder_type(Domain_USER, FolderType_CACHE);
}

FileRefSPtr FileRefFactory::get_user_preferences()
{
	return from_folder_type(Domain_USER, FolderType_PREFERENCES);
}

FileRefSPtr FileRefFactory::get_user_log()
{
	return from_folder_type(Domain_USER, FolderType_LOGS);
}

FileRefSPtr FileRefFactory::get_user_desktop()
{
	return from_folder_type(Domain_USER, FolderType_DESKTOP);
}

FileRefSPtr FileRefFactory::get_user_documents()
{
	return from_folder_type(Domain_USER, FolderType_DOCUMENTS);
}

FileRefSPtr FileRefFactory::get_working_dir()
{
	char buf[1024];
	FsRef ref;
	// getcwd() fails when the path and its terminator need more than the 1024 bytes; the result is
	// then empty, without a log line.
	if (::getcwd(buf, sizeof(buf)) == nullptr || FsRef::make_from_path(ref, buf, true) != 0)
	{
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

FileRefSPtr FileRefFactory::get_cur_application()
{
	// The running program's own file: a plug-in gets its host.
	char buf[4096];
	// readlink() writes no terminator, so the string below is built from the returned length.
	const ssize_t len = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
	FsRef ref;
	if (len <= 0 || FsRef::make_from_path(ref, std::string(buf, static_cast<size_t>(len)), true) != 0)
	{
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

FileRefSPtr FileRefFactory::get_path(Path which)
{
	switch (which)
	{
	case Path_SYSTEM_ROOT:        return get_system_root();
	case Path_WORKING_DIR:        return get_working_dir();
	case Path_CUR_APPLICATION:    return get_cur_application();
	case Path_USER_DOCUMENTS:     return get_user_documents();
	case Path_USER_DESKTOP:       return get_user_desktop();
	case Path_USER_LOG:           return get_user_log();
	case Path_USER_PREFERENCES:   return get_user_preferences();
	case Path_USER_CACHE:         return get_user_cache();
	case Path_FONTS:              return get_fonts();
	case Path_COMMON_PREFERENCES: return get_common_preferences();
	// A value without a case above gives an empty pointer, so callers must test the result.
	default:                      return FileRefSPtr();
	}
}

FileRefSPtr FileRefFactory::load(FileRef::AliasData const& data)
{
	FsRef ref;
	// The record's layout is checked in resolve_alias() before its path is used; a malformed
	// record and an unresolvable path both end in the log line below.
	const int ret = FileRefImpl::resolve_alias(ref, data);
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FSResolveAlias failed with error %1%", ret);
		return FileRefSPtr();
	}
	return from_fsref(ref);
}

}  // namespace brn::sys
