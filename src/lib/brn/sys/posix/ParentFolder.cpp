/*
 * Opens the folder that holds a path's last item and keeps its descriptor with the item's name.
 * open splits the path and hands the folder part to walk, which opens one component after another
 * without following links. Where a component is a link, judge_link decides whether it may be
 * followed, and follow reads it and calls walk again on its target. One link count runs through
 * this recursion and bounds it.
 */
#include "brn/sys/posix/ParentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brn::sys
{

namespace
{

// O_DIRECTORY with O_NOFOLLOW makes a symbolic link fail with ENOTDIR, the error walk takes as a
// possible link. O_PATH needs no read permission on the folder.
constexpr int WALK_FLAGS = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool is_trusted_owner(uid_t uid) noexcept
{
	return uid == 0 || uid == ::geteuid();
}

// errno is set after close, which may change it.
int fail_walk(int fd, int err) noexcept
{
	if (fd >= 0)
	{
		::close(fd);
	}
	errno = err;
	return -1;
}

}  // namespace

ParentFolder::~ParentFolder()
{
	close();
}

// "/a/b/" sets _folder_flag and gives the name "b" and the folder part "/a"; a plain "b" leaves
// that part empty, so the working folder is used.
int ParentFolder::open(char const* path, uid_t user) noexcept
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
	// Read before the cut at the slash, which leaves buf empty for a path such as "/a".
	const bool abs_flag = (buf [0] == '/');
	char rel [PATH_MAX] = {};
	if (slash != nullptr)
	{
		*slash = '\0';
		std::strcpy(rel, buf);
	}
	const int start_fd = ::open(abs_flag ? "/" : ".", WALK_FLAGS);
	if (start_fd < 0)
	{
		return -1;
	}
	int nbr_links = 0;
	_fd = walk(start_fd, rel, user, nbr_links);
	return (_fd < 0) ? -1 : 0;
}

bool ParentFolder::is_named_kind() const noexcept
{
	struct stat st {};
	return ! _folder_flag || (::fstatat(_fd, _name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode));
}

bool ParentFolder::is_trusted_link(int dir_fd, char const* name) noexcept
{
	return judge_link(dir_fd, name, NO_USER) == Trust_ROOT;
}

// Either kind of trust needs a folder closed to group and others, or a sticky one. The process's
// effective user counts as root does.
ParentFolder::Trust ParentFolder::judge_link(int dir_fd, char const* name, uid_t user) noexcept
{
	struct stat dir_st {};
	struct stat link_st {};
	if (::fstat(dir_fd, &dir_st) != 0 || ::fstatat(dir_fd, name, &link_st, AT_SYMLINK_NOFOLLOW) != 0
	||  ! S_ISLNK(link_st.st_mode))
	{
		return Trust_NONE;
	}
	// In a sticky folder, only the owner of an entry may rename or remove it.
	const bool closed_flag = (dir_st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (dir_st.st_mode & S_ISVTX) != 0;
	if (! closed_flag)
	{
		return Trust_NONE;
	}
	if (is_trusted_owner(dir_st.st_uid) && is_trusted_owner(link_st.st_uid))
	{
		return Trust_ROOT;
	}
	const bool user_flag = user != NO_USER && link_st.st_uid == user
		&& (dir_st.st_uid == user || is_trusted_owner(dir_st.st_uid));
	return user_flag ? Trust_USER : Trust_NONE;
}

void ParentFolder::close() noexcept
{
	if (_fd >= 0)
	{
		::close(_fd);
		_fd = -1;
	}
}

int ParentFolder::walk(int start_fd, char const* rel, uid_t user, int& nbr_links) noexcept
{
	int fd = start_fd;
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
			return fail_walk(fd, ENAMETOOLONG);
		}
		char comp [NAME_MAX + 1];
		std::memcpy(comp, rel + pos, comp_len);
		comp [comp_len] = '\0';
		pos += comp_len;
		if (std::strcmp(comp, ".") == 0)
		{
			continue;
		}
		int next_fd = ::openat(fd, comp, WALK_FLAGS);
		if (next_fd < 0)
		{
			// Saved first, as the calls in judge_link may change errno.
			const int err = errno;
			const Trust trust = (err == ENOTDIR) ? judge_link(fd, comp, user) : Trust_NONE;
			next_fd = (trust == Trust_NONE) ? -1 : follow(fd, comp, trust, user, nbr_links);
			if (next_fd < 0)
			{
				return fail_walk(fd, (trust == Trust_NONE) ? err : errno);
			}
		}
		::close(fd);
		fd = next_fd;
	}
}

// The rest of the path goes on from where the link leads.
int ParentFolder::follow(int dir_fd, char const* name, Trust trust, uid_t user, int& nbr_links) noexcept
{
	// Nested links count too, since the counter is shared by reference: the 41st fails with ELOOP.
	if (++ nbr_links > MAX_LINKS)
	{
		errno = ELOOP;
		return -1;
	}
	char target [PATH_MAX];
	const ssize_t target_len = ::readlinkat(dir_fd, name, target, sizeof(target));
	// readlinkat cuts a long target without an error, so a full buffer counts as too long.
	if (target_len <= 0 || size_t(target_len) >= sizeof(target))
	{
		// Swapped back for a folder since it was judged: refused as a link
		// that may not be followed is.
		errno = (target_len >= 0) ? ENAMETOOLONG : (errno == EINVAL) ? ENOTDIR : errno;
		return -1;
	}
	target [target_len] = '\0';
	// A relative target starts at the link's own folder. The descriptor is duplicated because walk
	// closes the one it is given, while the caller still needs dir_fd.
	const int start_fd = (target [0] == '/') ? ::open("/", WALK_FLAGS) : ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
	const int fd = (start_fd < 0) ? -1 : walk(start_fd, target, user, nbr_links);
	struct stat st {};
	if (fd >= 0 && trust == Trust_USER && (::fstat(fd, &st) != 0 || st.st_uid != user))
	{
		return fail_walk(fd, ENOTDIR);
	}
	return fd;
}

}  // namespace brn::sys
