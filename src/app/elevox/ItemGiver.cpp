/*
 * Changes the owner of an item and of the tree below it. give_item tries a name as a folder first
 * and passes it to give_folder, which gives the folder itself and lets give_content list it;
 * give_content calls give_item again for the entries, one level deeper. Errors are not reported:
 * an item that can't be opened is skipped and the walk goes on.
 */
#include "elevox/ItemGiver.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace elevox
{

void ItemGiver::give(int dir_fd, char const* name) const noexcept
{
	give_item(dir_fd, name, 0);
}

void ItemGiver::give_held(int fd) const noexcept
{
	struct stat st {};
	if (::fstat(fd, &st) != 0)
	{
		return;
	}
	if (S_ISDIR(st.st_mode))
	{
		// The folder itself, opened for its list.
		const int list_fd = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (list_fd >= 0)
		{
			give_folder(list_fd, 0);
			::close(list_fd);
		}
	}
	else if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && is_given(st))
	{
		::fchownat(fd, "", _uid, _gid, AT_EMPTY_PATH);
	}
}

void ItemGiver::give_item(int dir_fd, char const* name, int depth) const noexcept
{
	const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd >= 0)
	{
		give_folder(fd, depth);
		::close(fd);
		return;
	}
	// A file and a link both end in ENOTDIR here, as O_DIRECTORY is combined with O_NOFOLLOW.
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

void ItemGiver::give_folder(int fd, int depth) const noexcept
{
	struct stat st {};
	// Checked before anything is changed or listed, so a mount point below the item stops the
	// descent.
	if (::fstat(fd, &st) != 0 || st.st_dev != _dev)
	{
		return;
	}
	if (is_given(st))
	{
		::fchown(fd, _uid, _gid);
	}
	// The first folder has depth 0; one at depth 64 is still given, but its content is not.
	if (depth < MAX_DEPTH)
	{
		give_content(fd, depth);
	}
}

void ItemGiver::give_content(int fd, int depth) const noexcept
{
	// closedir also closes the descriptor under the stream. The duplicate leaves fd open for
	// give_item and for the caller, who closes it.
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

bool ItemGiver::is_given(struct stat const& st) const noexcept
{
	return st.st_dev == _dev && (st.st_uid != _uid || st.st_gid != _gid);
}

}  // namespace elevox
