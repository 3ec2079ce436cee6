#include "elevox/HomeOwner.h"

#include "elevox/Asker.h"
#include "elevox/ParentFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace elevox
{

namespace
{

// The next component from pos on, past delimiters and "."; len 0 at the end.
char const* next_component(char const* pos, size_t& len) noexcept
{
	for (;;)
	{
		while (*pos == '/')
		{
			++ pos;
		}
		len = std::strcspn(pos, "/");
		if (len != 1 || pos [0] != '.')
		{
			return pos;
		}
		++ pos;
	}
}

}  // namespace

HomeOwner::~HomeOwner()
{
	close();
}

bool HomeOwner::set_home(char const* home) noexcept
{
	close();
	if (home == nullptr || home [0] != '/' || std::strlen(home) >= sizeof(_home))
	{
		return false;
	}
	ParentFolder parent;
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
	const bool asker_flag = (state == Asker::State_KNOWN) ? (asker == st.st_uid) : (state == Asker::State_NONE && ::getuid() == 0);
	if (! asker_flag)
	{
		::close(fd);
		return false;
	}
	std::strcpy(_home, home);
	_home_fd = fd;
	_dev = st.st_dev;
	_uid = st.st_uid;
	_gid = st.st_gid;
	return true;
}

void HomeOwner::give(char const* path) const noexcept
{
	if (_home_fd < 0 || path == nullptr || path [0] != '/' || std::strlen(path) >= PATH_MAX)
	{
		return;
	}
	char const* const rest = skip_home(path);
	if (rest == nullptr)
	{
		return;
	}
	size_t len = 0;
	char const* comp = next_component(rest, len);
	int fd = (len == 0) ? -1 : ::dup(_home_fd);
	while (fd >= 0 && len <= NAME_MAX)
	{
		char name [NAME_MAX + 1];
		std::memcpy(name, comp, len);
		name [len] = '\0';
		if (std::strcmp(name, "..") == 0)
		{
			break;
		}
		size_t next_len = 0;
		char const* const next = next_component(comp + len, next_len);
		if (next_len == 0)
		{
			give_item(fd, name, 0);
			break;
		}
		const int sub_fd = ::openat(fd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		struct stat st {};
		if (sub_fd >= 0 && (::fstat(sub_fd, &st) != 0 || st.st_dev != _dev))
		{
			::close(sub_fd);
			break;
		}
		::close(fd);
		fd = sub_fd;
		comp = next;
		len = next_len;
	}
	if (fd >= 0)
	{
		::close(fd);
	}
}

void HomeOwner::close() noexcept
{
	if (_home_fd >= 0)
	{
		::close(_home_fd);
		_home_fd = -1;
	}
}

char const* HomeOwner::skip_home(char const* path) const noexcept
{
	char const* home_pos = _home;
	char const* path_pos = path;
	for (;;)
	{
		size_t home_len = 0;
		size_t path_len = 0;
		home_pos = next_component(home_pos, home_len);
		if (home_len == 0)
		{
			return path_pos;
		}
		path_pos = next_component(path_pos, path_len);
		if (path_len != home_len || std::memcmp(home_pos, path_pos, home_len) != 0)
		{
			return nullptr;
		}
		home_pos += home_len;
		path_pos += path_len;
	}
}

void HomeOwner::give_item(int dir_fd, char const* name, int depth) const noexcept
{
	const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd >= 0)
	{
		give_folder(fd, depth);
		::close(fd);
		return;
	}
	if (errno != ENOTDIR)
	{
		return;
	}
	// Held open, the item checked is the one given.
	const int item_fd = ::openat(dir_fd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
	if (item_fd < 0)
	{
		return;
	}
	struct stat st {};
	if (::fstat(item_fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && st.st_nlink == 1 && is_given(st))
	{
		::fchownat(item_fd, "", _uid, _gid, AT_EMPTY_PATH);
	}
	::close(item_fd);
}

void HomeOwner::give_folder(int fd, int depth) const noexcept
{
	struct stat st {};
	if (::fstat(fd, &st) != 0 || st.st_dev != _dev)
	{
		return;
	}
	if (is_given(st))
	{
		::fchown(fd, _uid, _gid);
	}
	if (depth < MAX_DEPTH)
	{
		give_content(fd, depth);
	}
}

void HomeOwner::give_content(int fd, int depth) const noexcept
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
			give_item(fd, ent->d_name, depth + 1);
		}
	}
	::closedir(dir_ptr);
}

// On the home's file system and not the owner's yet.
bool HomeOwner::is_given(struct stat const& st) const noexcept
{
	return st.st_dev == _dev && (st.st_uid != _uid || st.st_gid != _gid);
}

}  // namespace elevox
