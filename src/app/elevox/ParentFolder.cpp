/*
 * Splits a path into the folder that holds the last item and that item's name. open stores the
 * name and the trailing slash flag, then lets walk open the folders before it one by one. walk
 * swaps its descriptor for the next at each step and splices the target of an accepted link into
 * the text still to be walked. The result stays in _fd until the next open or the destructor.
 */
#include "elevox/ParentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace elevox
{

namespace
{

constexpr int DIR_FLAGS = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool is_trusted_owner(uid_t uid) noexcept
{
	// Both root and the effective user count, for the link as well as for the folder that holds
	// it.
	return uid == 0 || uid == ::geteuid();
}

int fail(int fd, int err) noexcept
{
	if (fd >= 0)
	{
		::close(fd);
	}
	// Set after the close, which may change errno itself.
	errno = err;
	return -1;
}

}  // namespace

ParentFolder::~ParentFolder()
{
	close();
}

int ParentFolder::open(char const* path) noexcept
{
	close();
	if (path == nullptr || path [0] == '\0')
	{
		errno = ENOENT;
		return -1;
	}
	const size_t len = std::strlen(path);
	if (len >= PATH_MAX)
	{
		errno = ENAMETOOLONG;
		return -1;
	}
	char buf [PATH_MAX];
	std::memcpy(buf, path, len + 1);
	size_t end = len;
	// "/a/b//" has length 6 and end stops at 4, which leaves "/a/b" and sets the flag. A lone "/"
	// keeps its slash and leaves the flag off.
	while (end > 1 && buf [end - 1] == '/')
	{
		-- end;
	}
	_folder_flag = (end < len);
	buf [end] = '\0';
	char* const slash = std::strrchr(buf, '/');
	char const* const name = (slash == nullptr) ? buf : (slash [1] == '\0') ? "." : slash + 1;
	if (std::strlen(name) > NAME_MAX)
	{
		errno = ENAMETOOLONG;
		return -1;
	}
	std::strcpy(_name, name);
	const bool abs_flag = (buf [0] == '/');
	// Holds what precedes the last slash: "/a" for "/a/b". For "/b" or "b" it stays empty and walk
	// returns the start folder at once.
	char rel [PATH_MAX] = {};
	if (slash != nullptr)
	{
		*slash = '\0';
		std::strcpy(rel, buf);
	}
	const int start_fd = ::open(abs_flag ? "/" : ".", DIR_FLAGS);
	if (start_fd < 0)
	{
		return -1;
	}
	_fd = walk(start_fd, rel);
	return (_fd < 0) ? -1 : 0;
}

bool ParentFolder::is_named_kind() const noexcept
{
	struct stat st {};
	return ! _folder_flag || (::fstatat(_fd, _name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode));
}

bool ParentFolder::is_trusted_link(int dir_fd, char const* name) noexcept
{
	struct stat dir_st {};
	struct stat link_st {};
	if (::fstat(dir_fd, &dir_st) != 0 || ::fstatat(dir_fd, name, &link_st, AT_SYMLINK_NOFOLLOW) != 0
	||  ! S_ISLNK(link_st.st_mode))
	{
		return false;
	}
	// In a sticky folder, only the owner of an entry may rename or remove it.
	const bool closed_flag = (dir_st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (dir_st.st_mode & S_ISVTX) != 0;
	return closed_flag && is_trusted_owner(dir_st.st_uid) && is_trusted_owner(link_st.st_uid);
}

void ParentFolder::close() noexcept
{
	if (_fd >= 0)
	{
		::close(_fd);
		_fd = -1;
	}
}

int ParentFolder::walk(int start_fd, char* rel) noexcept
{
	int fd = start_fd;
	int nbr_links = 0;
	size_t pos = 0;
	for (;;)
	{
		while (rel [pos] == '/')
		{
			++ pos;
		}
		if (rel [pos] == '\0')
		{
			return fd;
		}
		const size_t comp_len = std::strcspn(rel + pos, "/");
		if (comp_len > NAME_MAX)
		{
			return fail(fd, ENAMETOOLONG);
		}
		char comp [NAME_MAX + 1];
		std::memcpy(comp, rel + pos, comp_len);
		comp [comp_len] = '\0';
		pos += comp_len;
		// Only "." is dropped here; ".." goes to openat like any other name and opens the parent.
		if (std::strcmp(comp, ".") == 0)
		{
			continue;
		}
		const int next_fd = ::openat(fd, comp, DIR_FLAGS);
		if (next_fd >= 0)
		{
			::close(fd);
			fd = next_fd;
			continue;
		}
		// Saved now, because the calls in is_trusted_link may overwrite errno. ENOTDIR can mean a
		// plain file or a link, and that method tells them apart.
		const int err = errno;
		if (err != ENOTDIR || ! is_trusted_link(fd, comp))
		{
			return fail(fd, err);
		}
		if (++ nbr_links > MAX_LINKS)
		{
			return fail(fd, ELOOP);
		}
		char target [PATH_MAX];
		const ssize_t target_len = ::readlinkat(fd, comp, target, sizeof(target));
		// readlinkat cuts a long target without an error and adds no NUL, so a completely filled
		// buffer counts as too long.
		if (target_len <= 0 || size_t(target_len) >= sizeof(target))
		{
			return fail(fd, (target_len < 0) ? errno : ENAMETOOLONG);
		}
		// The rest of the path goes on from where the link leads.
		const size_t tail_len = std::strlen(rel + pos);
		if (size_t(target_len) + tail_len >= PATH_MAX)
		{
			return fail(fd, ENAMETOOLONG);
		}
		// The tail moves first, as the target is written over the start of the same buffer. With
		// "/x/l/c" and l leading to "/y", the tail "/c" ends up behind the target and the walk
		// restarts on "/y/c".
		std::memmove(rel + target_len, rel + pos, tail_len + 1);
		std::memcpy(rel, target, size_t(target_len));
		pos = 0;
		// A relative target goes on from fd, the folder that holds the link; an absolute one
		// starts again from the root.
		if (target [0] == '/')
		{
			const int root_fd = ::open("/", DIR_FLAGS);
			if (root_fd < 0)
			{
				return fail(fd, errno);
			}
			::close(fd);
			fd = root_fd;
		}
	}
}

}  // namespace elevox
