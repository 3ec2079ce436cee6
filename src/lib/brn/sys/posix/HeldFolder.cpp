/*
 * Reaches items below a folder through open descriptors instead of whole paths. open() passes its
 * descriptor to take(), which checks it and stores it with its path and stat record. open_parent()
 * then strips the held path by text with skip_top() and walks the remaining components with
 * openat. next_component() does the splitting for both, so repeated slashes and "." make no
 * difference.
 */
#include "brn/sys/posix/HeldFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace brn::sys
{

namespace
{

// O_PATH needs no read permission on the folder and still serves fstat and openat; O_DIRECTORY
// with O_NOFOLLOW makes the open fail on a link.
constexpr int DIR_FLAGS = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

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

HeldFolder::~HeldFolder()
{
	close();
}

bool HeldFolder::open(char const* path) noexcept
{
	close();
	if (path == nullptr || path [0] != '/' || std::strlen(path) >= sizeof(_path))
	{
		return false;
	}
	// With a slash at its end, the last component would be followed.
	char trimmed [PATH_MAX];
	std::strcpy(trimmed, path);
	for (size_t len = std::strlen(trimmed); len > 1 && trimmed [len - 1] == '/'; -- len)
	{
		trimmed [len - 1] = '\0';
	}
	return take(::open(trimmed, DIR_FLAGS), path);
}

bool HeldFolder::take(int fd, char const* path) noexcept
{
	// The previous folder goes first, so a failed take leaves nothing held.
	close();
	if (fd < 0)
	{
		return false;
	}
	struct stat st {};
	if (path == nullptr || path [0] != '/' || std::strlen(path) >= sizeof(_path)
	||  ::fstat(fd, &st) != 0 || ! S_ISDIR(st.st_mode))
	{
		::close(fd);
		return false;
	}
	std::strcpy(_path, path);
	_fd = fd;
	_st = st;
	return true;
}

void HeldFolder::close() noexcept
{
	if (_fd >= 0)
	{
		::close(_fd);
		_fd = -1;
	}
	_path [0] = '\0';
}

int HeldFolder::open_parent(char const* path, char (&name) [NAME_MAX + 1]) const noexcept
{
	if (_fd < 0 || path == nullptr || path [0] != '/' || std::strlen(path) >= PATH_MAX)
	{
		return -1;
	}
	char const* const rest = skip_top(path);
	if (rest == nullptr)
	{
		return -1;
	}
	size_t len = 0;
	char const* comp = next_component(rest, len);
	// The walk closes each folder it leaves, so it starts from a duplicate and _fd stays open.
	int fd = (len == 0) ? -1 : ::fcntl(_fd, F_DUPFD_CLOEXEC, 0);
	while (fd >= 0)
	{
		if (len > NAME_MAX || (len == 2 && comp [0] == '.' && comp [1] == '.'))
		{
			break;
		}
		std::memcpy(name, comp, len);
		name [len] = '\0';
		size_t next_len = 0;
		char const* const next = next_component(comp + len, next_len);
		// The last component is not opened, only named. With "/srv/a" held, "/srv/a/x/y/f" opens
		// x, then y, and returns y's descriptor with "f" in name.
		if (next_len == 0)
		{
			return fd;
		}
		const int sub_fd = ::openat(fd, name, DIR_FLAGS);
		::close(fd);
		fd = sub_fd;
		struct stat st {};
		if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != _st.st_dev))
		{
			break;
		}
		comp = next;
		len = next_len;
	}
	if (fd >= 0)
	{
		::close(fd);
	}
	return -1;
}

char const* HeldFolder::skip_top(char const* path) const noexcept
{
	char const* top_pos = _path;
	char const* path_pos = path;
	for (;;)
	{
		size_t top_len = 0;
		size_t path_len = 0;
		top_pos = next_component(top_pos, top_len);
		if (top_len == 0)
		{
			return path_pos;
		}
		path_pos = next_component(path_pos, path_len);
		// Whole components are compared: "/a/b" does not match "/a/bc", as the lengths 1 and 2
		// differ.
		if (path_len != top_len || std::memcmp(top_pos, path_pos, top_len) != 0)
		{
			return nullptr;
		}
		top_pos += top_len;
		path_pos += path_len;
	}
}

}  // namespace brn::sys
