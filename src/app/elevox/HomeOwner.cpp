#include "elevox/HomeOwner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace elevox
{

bool HomeOwner::set_home(char const* home) noexcept
{
	_set_flag = false;
	struct stat st {};
	if (home == nullptr || home [0] != '/' || ::lstat(home, &st) != 0 || ! S_ISDIR(st.st_mode) || st.st_uid == 0)
	{
		return false;
	}
	// pkexec names the user who asked; started directly, the caller is root.
	char const* const asker = std::getenv("PKEXEC_UID");
	if (asker != nullptr)
	{
		char* end_ptr = nullptr;
		const unsigned long uid = std::strtoul(asker, &end_ptr, 10);
		if (*asker == '\0' || *end_ptr != '\0' || uid != st.st_uid)
		{
			return false;
		}
	}
	else if (::getuid() != 0)
	{
		return false;
	}
	if (::realpath(home, _home) == nullptr)
	{
		return false;
	}
	_uid = st.st_uid;
	_gid = st.st_gid;
	_set_flag = true;
	return true;
}

void HomeOwner::give(char const* path) const noexcept
{
	if (! _set_flag || path == nullptr)
	{
		return;
	}
	const size_t len = std::strlen(path);
	char dir [PATH_MAX] = {};
	char const* const slash = std::strrchr(path, '/');
	if (slash == nullptr || len >= sizeof(dir) || slash [1] == '\0')
	{
		return;
	}
	char const* const name = slash + 1;
	if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
	{
		return;
	}
	std::memcpy(dir, path, size_t(slash - path));
	dir [slash - path] = '\0';
	// The folder the item is in, with every link and ".." resolved, must
	// be the home or lie below it.
	char real_dir [PATH_MAX] = {};
	if (::realpath((dir [0] == '\0') ? "/" : dir, real_dir) == nullptr)
	{
		return;
	}
	const size_t home_len = std::strlen(_home);
	if (std::strncmp(real_dir, _home, home_len) != 0 || (real_dir [home_len] != '\0' && real_dir [home_len] != '/'))
	{
		return;
	}
	const int dir_fd = ::open(real_dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (dir_fd < 0)
	{
		return;
	}
	struct stat dir_st {};
	if (::fstat(dir_fd, &dir_st) == 0)
	{
		give_item(dir_fd, name, dir_st.st_dev, 0);
	}
	::close(dir_fd);
}

void HomeOwner::give_item(int dir_fd, char const* name, dev_t dev, int depth) const noexcept
{
	struct stat st {};
	if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != dev)
	{
		return;
	}
	if (! S_ISDIR(st.st_mode))
	{
		if ((S_ISREG(st.st_mode) && st.st_nlink > 1) || st.st_uid == _uid)
		{
			return;
		}
		::fchownat(dir_fd, name, _uid, _gid, AT_SYMLINK_NOFOLLOW);
		return;
	}
	const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
	{
		return;
	}
	// The folder opened is the one looked at, not one swapped in since.
	struct stat fd_st {};
	if (::fstat(fd, &fd_st) == 0 && fd_st.st_ino == st.st_ino && fd_st.st_dev == st.st_dev)
	{
		if (fd_st.st_uid != _uid || fd_st.st_gid != _gid)
		{
			::fchown(fd, _uid, _gid);
		}
		if (depth < MAX_DEPTH)
		{
			give_content(fd, dev, depth);
		}
	}
	::close(fd);
}

void HomeOwner::give_content(int fd, dev_t dev, int depth) const noexcept
{
	const int list_fd = ::dup(fd);
	DIR* const dir_ptr = (list_fd < 0) ? nullptr : ::fdopendir(list_fd);
	if (dir_ptr == nullptr)
	{
		if (list_fd >= 0)
		{
			::close(list_fd);
		}
		return;
	}
	for (dirent* ent = ::readdir(dir_ptr); ent != nullptr; ent = ::readdir(dir_ptr))
	{
		if (std::strcmp(ent->d_name, ".") != 0 && std::strcmp(ent->d_name, "..") != 0)
		{
			give_item(fd, ent->d_name, dev, depth + 1);
		}
	}
	::closedir(dir_ptr);
}

}  // namespace elevox
