#include "brn/sys/posix/DirectoryListerImpl.h"

#include "brn/sys/UtcTime.h"
#include "brn/sys/posix/FileStat.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/LogMsg.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brn::sys
{

DirectoryListerImpl::DirectoryListerImpl(std::string const& pathname, std::vector<util::FileDescriptor>& file_list)
:	_pathname(pathname)
,	_file_list(file_list)
{
}

void DirectoryListerImpl::collect_files()
{
	std::string path = _pathname;
	if (!path.empty() && path.back() == '/')
	{
		path.pop_back();
	}
	BRN_ZLOG(zlog::Debugger::Level_INFO, "DirectoryListerImpl::collect_files for '%1%'", path.c_str());

	// "/" loses its only character above; an empty path names nothing.
	const std::string open_path = (path.empty() && !_pathname.empty()) ? std::string("/") : path;

	// The folder itself may be reached through a link; its entries are not followed.
	struct stat st {};
	if (::stat(open_path.c_str(), &st) != 0)
	{
		const int ret = OsErr::conv_errno(errno);
		if (ret == OsErr::Code_NOT_FOUND)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "DirectoryListerImpl::collect_files '%1%' does not exist", path.c_str());
		}
		else
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "DirectoryListerImpl::collect_files Error %1% in FSPathMakeRef", ret);
		}
		return;
	}
	if (!S_ISDIR(st.st_mode))
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "DirectoryListerImpl::collect_files directory_flag is false");
		return;
	}

	DIR* dir_ptr = ::opendir(open_path.c_str());
	if (dir_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "DirectoryListerImpl::collect_files FSOpenIterator failed with error %1%", OsErr::conv_errno(errno));
		return;
	}
	const int dir_fd = ::dirfd(dir_ptr);
	for (;;)
	{
		errno = 0;
		dirent const* ent_ptr = ::readdir(dir_ptr);
		if (ent_ptr == nullptr)
		{
			// errno 0 is the normal end; another value ends the listing as well.
			break;
		}
		const std::string name = ent_ptr->d_name;
		if (name == "." || name == "..")
		{
			continue;
		}
		struct statx stx {};
		if (::statx(dir_fd, ent_ptr->d_name, AT_SYMLINK_NOFOLLOW,
			STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
		{
			if (errno == ENOENT)
			{
				continue;  // removed since the folder was read
			}
			break;
		}
		// This system has no invisible bit, and a leading '.' does not count here.
		const long flags = util::FileDescriptor::make_flags(
			S_ISDIR(stx.stx_mode), FileStat::is_read_only(stx), false, false);
		UtcTime creation;
		UtcTime modification;
		FileStat::read_dates(creation, modification, stx);
		BRN_ZLOG(zlog::Debugger::Level_INFO, "   %1%", name.c_str());
		_file_list.emplace_back(name, creation, modification, FileStat::read_length(stx), flags);
	}
	if (::closedir(dir_ptr) != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "DirectoryListerImpl::collect_files FSCloseIterator failed with error %1%", OsErr::conv_errno(errno));
	}
}

}  // namespace brn::sys
