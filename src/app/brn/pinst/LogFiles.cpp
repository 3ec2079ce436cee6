/*
 * Shifts the logs of earlier runs to higher numbers and points logging at a new file. open has
 * rotate do the shifting and return the path, then leaves the file to the log library or, for a
 * path that PrivilegedOpImpl places in a user's home, opens it through open_in_users_home. rotate
 * also stores the path in the one static string that get_path reads, so it must run first.
 */
#include "brn/pinst/LogFiles.h"

#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/util/FileOp.h"
#include "brn/util/LogMgr.h"

#include <cstdio>
#include <exception>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace brn::pinst
{

namespace
{

// The current log has number 0 and no suffix: 0 gives "a.log", 2 gives "a.log.2".
std::string numbered(std::string const& base, int k)
{
	return (k == 0) ? base : base + "." + std::to_string(k);
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool exists(std::string const& path)
{
	struct stat st {};
	return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

void LogFiles::open(std::string const& dir, std::string const& name, zlog::LogMgr::Config const& config)
{
	const std::string base = rotate(dir, name);
	if (! base.empty() && PrivilegedOpImpl::is_in_users_home(base))
	{
		open_in_users_home(base, config);
		return;
	}
	// An empty base ends here too.
	zlog::LogMgr::create_as_util_library_logs(dir.c_str(), name.c_str(), config);
}

std::string LogFiles::rotate(std::string const& dir, std::string const& name)
{
	// The file services make the Logs folder when missing, by its path: run
	// as root, this makes it first, as the home's owner's.
	std::string logs_path;
	if (sys::FileRefFactory::get_folder_path(sys::FileRefFactory::Domain_USER, sys::FileRefFactory::FolderType_LOGS, logs_path)
		&& PrivilegedOpImpl::is_in_users_home(logs_path))
	{
		make_users_folders(util::FileOp::remove_terminal_delim(logs_path), 0700);
	}
	try
	{
		const sys::FileRefSPtr logs_ref = sys::FileRefFactory::get_user_log();
		logs_path = logs_ref ? util::FileOp::remove_terminal_delim(logs_ref->to_utf8_path()) : std::string();
	}
	catch (std::exception const&)
	{
		logs_path.clear();
	}
	if (logs_path.empty())
	{
		// Cleared so that get_path does not return the path of an earlier call.
		use_path().clear();
		return use_path();
	}
	const std::string base = logs_path + "/" + dir + "/" + name;
	if (PrivilegedOpImpl::is_in_users_home(base))
	{
		shift_in_users_home(base);
	}
	else
	{
		shift(base);
	}
	use_path() = base;
	return base;
}

std::string const& LogFiles::get_path()
{
	return use_path();
}

std::string& LogFiles::use_path()
{
	static std::string path;
	return path;
}

void LogFiles::shift(std::string const& base)
{
	std::remove(numbered(base, NBR_KEPT).c_str());
	// Runs from the oldest down, so each target name is already free: with 5 kept, .5 is removed,
	// .4 becomes .5, and at last the base becomes .1. The other way round, each rename would
	// overwrite the next log.
	for (int k = NBR_KEPT - 1; k >= 0; --k)
	{
		struct stat st {};
		if (::stat(numbered(base, k).c_str(), &st) == 0)
		{
			std::rename(numbered(base, k).c_str(), numbered(base, k + 1).c_str());
		}
	}
}

// Copies left root's by an earlier run go to the user too.
void LogFiles::shift_in_users_home(std::string const& base)
{
	PrivilegedOpImpl::remove_item(numbered(base, NBR_KEPT));
	for (int k = NBR_KEPT - 1; k >= 0; --k)
	{
		if (exists(numbered(base, k)))
		{
			// The new name comes first, the reverse of std::rename in shift.
			PrivilegedOpImpl::rename_in_place(numbered(base, k + 1), numbered(base, k));
		}
	}
	for (int k = 1; k <= NBR_KEPT; ++k)
	{
		if (exists(numbered(base, k)))
		{
			PrivilegedOpImpl::give_to_home_owner(numbered(base, k));
		}
	}
}

void LogFiles::open_in_users_home(std::string const& base, zlog::LogMgr::Config const& config)
{
	zlog::LogMgr::create_as_util(config);
	const std::string folder = base.substr(0, base.find_last_of('/'));
	// The vendor's folder, left root's by an earlier run, goes to the user
	// too, or the user could not rotate the logs in it.
	if (! make_users_folders(folder, 0777))
	{
		PrivilegedOpImpl::give_to_home_owner(folder);
	}
	const int fd = PrivilegedOpImpl::open_home_owners_file(base, 0666);
	std::FILE* const file_ptr = (fd < 0) ? nullptr : ::fdopen(fd, "w");
	// Once fdopen succeeds the stream owns the descriptor; only when it fails must the descriptor
	// be closed here.
	if (file_ptr == nullptr && fd >= 0)
	{
		::close(fd);
	}
	util::LogMgr::use_instance().take_file(file_ptr, base.c_str());
}

bool LogFiles::make_users_folders(std::string const& folder, unsigned int mode)
{
	std::vector<std::string> missing;
	// Climbs until a folder exists or the path leaves the home. If y and z are missing in x/y/z,
	// the list holds x/y/z, then x/y, and is walked backwards below because a parent must be made
	// first.
	for (std::string dir = folder; PrivilegedOpImpl::is_in_home(dir) && ! exists(dir); dir.resize(dir.find_last_of('/')))
	{
		missing.push_back(dir);
	}
	for (auto it = missing.rbegin(); it != missing.rend(); ++it)
	{
		// Only a folder made by this call changes owner here.
		if (PrivilegedOpImpl::make_folder(*it, mode) == 0)
		{
			PrivilegedOpImpl::give_to_home_owner(*it);
		}
	}
	// True means that folder was missing at the start, even if making it failed.
	return ! missing.empty();
}

}  // namespace brn::pinst
