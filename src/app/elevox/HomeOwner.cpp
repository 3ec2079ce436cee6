/*
 * Binds a session to one home folder and hands items below it to that folder's owner. set_home
 * checks the folder and the asker, then stores the descriptor in _home and the owner in _uid and
 * _gid. give and is_inside walk down from that held folder, so set_home has to succeed first.
 */
#include "elevox/HomeOwner.h"

#include "elevox/Asker.h"
#include "elevox/ItemGiver.h"
#include "brn/sys/posix/ParentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace elevox
{

bool HomeOwner::set_home(char const* home) noexcept
{
	// Dropped before any check, so a refused call does not keep the previous home.
	_home.close();
	if (home == nullptr || home [0] != '/')
	{
		return false;
	}
	brn::sys::ParentFolder parent;
	const int fd = (parent.open(home) != 0) ? -1
		: ::openat(parent.get_fd(), parent.get_name(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	struct stat st {};
	if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid == 0)
	{
		if (fd >= 0)
		{
			::close(fd);
		}
		return false;
	}
	// pkexec names the user who asked; started directly, the caller is root.
	uid_t asker = 0;
	const Asker::State state = Asker::find(asker);
	// An asker of uid 1000 passes only for a home owned by uid 1000. State_NONE passes only with a
	// real uid of 0, and any other state is refused.
	const bool asker_flag = (state == Asker::State_KNOWN) ? (asker == st.st_uid) : (state == Asker::State_NONE && ::getuid() == 0);
	if (! asker_flag)
	{
		::close(fd);
		return false;
	}
	if (! _home.take(fd, home))
	{
		return false;
	}
	_uid = st.st_uid;
	_gid = st.st_gid;
	return true;
}

void HomeOwner::give(char const* path) const noexcept
{
	char name [NAME_MAX + 1];
	const int dir_fd = _home.open_parent(path, name);
	if (dir_fd >= 0)
	{
		ItemGiver(_uid, _gid, _home.use_stat().st_dev).give(dir_fd, name);
		::close(dir_fd);
	}
}

bool HomeOwner::is_inside(char const* path, int dir_fd) const noexcept
{
	char name [NAME_MAX + 1];
	const int walked_fd = _home.open_parent(path, name);
	struct stat walked_st {};
	struct stat dir_st {};
	// Device and inode together identify a folder, so two descriptors opened separately still
	// compare equal.
	const bool inside_flag = walked_fd >= 0 && ::fstat(walked_fd, &walked_st) == 0 && ::fstat(dir_fd, &dir_st) == 0
		&& walked_st.st_dev == dir_st.st_dev && walked_st.st_ino == dir_st.st_ino;
	if (walked_fd >= 0)
	{
		::close(walked_fd);
	}
	return inside_flag;
}

}  // namespace elevox
