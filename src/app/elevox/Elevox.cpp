#include "elevox/Elevox.h"

#include "elevox/Asker.h"
#include "elevox/CrossMove.h"
#include "elevox/HomeOwner.h"
#include "elevox/ItemGiver.h"
#include "brn/sys/posix/ParentFolder.h"
#include "elevox/Session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace elevox
{

namespace
{

struct PermissionSet
{
	char const* _name;
	mode_t _mode;
};

const PermissionSet permission_set_table[] = {
	{ "resource",         0664 },
	{ "resource_shared",  0666 },
	{ "executable",       0775 },
	{ "directory",        0775 },
	{ "directory_shared", 0777 }
};

int conclude(int sys_ret) noexcept
{
	return (sys_ret == 0) ? 0 : -1;
}

}  // namespace

int Elevox::run(int argc, char const* const argv[]) noexcept
{
	// Administrator rights come only from the caller's authorization: a copy
	// given the set-user-ID bit would hand them to anyone.
	if (is_set_id() || argc < 2 || argv == nullptr || argv [1] == nullptr)
	{
		return -1;
	}
	if (std::strcmp(argv [1], "session") == 0)
	{
		HomeOwner owner;
		if (argc > 2)
		{
			owner.set_home(argv [2]);
		}
		return Session::run(owner);
	}
	return run_command(argc - 1, argv + 1, HomeOwner());
}

int Elevox::run_command(int nbr_args, char const* const arg_arr[], HomeOwner const& owner) noexcept
{
	if (nbr_args < 1 || arg_arr == nullptr || arg_arr [0] == nullptr)
	{
		return -1;
	}
	char const* const* const op_arr = arg_arr + 1;
	char const* cmd = arg_arr [0];
	const int nbr_operands = nbr_args - 1;

	if (std::strcmp(cmd, "mkdir") == 0)
	{
		return (nbr_operands < 1) ? -1 : do_mkdir(op_arr [0]);
	}
	if (std::strcmp(cmd, "move") == 0)
	{
		return (nbr_operands < 2) ? -1 : do_move(op_arr [0], op_arr [1], owner);
	}
	if (std::strcmp(cmd, "remove") == 0)
	{
		return (nbr_operands < 1) ? -1 : do_remove(op_arr [0]);
	}
	if (std::strcmp(cmd, "chmod") == 0)
	{
		return (nbr_operands < 2) ? -1 : do_chmod(op_arr [0], op_arr [1]);
	}
	if (std::strcmp(cmd, "exchange") == 0)
	{
		return (nbr_operands < 2) ? -1 : do_exchange(op_arr [0], op_arr [1]);
	}
	return -1;
}

bool Elevox::find_permission_set(mode_t& mode, char const* name) noexcept
{
	for (auto const& set : permission_set_table)
	{
		if (std::strcmp(set._name, name) == 0)
		{
			mode = set._mode;
			return true;
		}
	}
	return false;
}

bool Elevox::is_set_id() noexcept
{
	return ::getuid() != ::geteuid() || ::getgid() != ::getegid();
}

int Elevox::do_mkdir(char const* path) noexcept
{
	ParentFolder parent;
	return (parent.open(path) != 0) ? -1 : conclude(::mkdirat(parent.get_fd(), parent.get_name(), 0775));
}

// A file or an empty folder, as remove does; a link goes as a link.
int Elevox::do_remove(char const* path) noexcept
{
	ParentFolder parent;
	if (parent.open(path) != 0)
	{
		return -1;
	}
	if (::unlinkat(parent.get_fd(), parent.get_name(), AT_REMOVEDIR) == 0)
	{
		return 0;
	}
	return (errno == ENOTDIR && ! parent.is_folder_named()) ? conclude(::unlinkat(parent.get_fd(), parent.get_name(), 0)) : -1;
}

// The installer's files wait in its temporary folder, which may lie on
// another file system than their destination. Rename or copy, the same
// rule decides what may move, checked on the item that then moves.
int Elevox::do_move(char const* to, char const* from, HomeOwner const& owner) noexcept
{
	ParentFolder to_dir;
	ParentFolder from_dir;
	if (to_dir.open(to) != 0 || from_dir.open(from) != 0)
	{
		return -1;
	}
	// Held open, the item checked keeps its number while it moves.
	const int fd = ::openat(from_dir.get_fd(), from_dir.get_name(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
	struct stat st {};
	const bool movable_flag = fd >= 0 && ::fstat(fd, &st) == 0 && CrossMove::is_movable(st)
		&& (S_ISDIR(st.st_mode) || ! (to_dir.is_folder_named() || from_dir.is_folder_named()));
	const bool system_flag = movable_flag && is_system_place(owner, to, to_dir);
	const int ret = movable_flag ? rename_checked(to_dir, from_dir, st, system_flag ? fd : -1) : -1;
	if (fd >= 0)
	{
		::close(fd);
	}
	return ret;
}

int Elevox::rename_checked(ParentFolder const& to_dir, ParentFolder const& from_dir, struct stat const& st, int take_fd) noexcept
{
	if (::renameat(from_dir.get_fd(), from_dir.get_name(), to_dir.get_fd(), to_dir.get_name()) != 0)
	{
		return (errno == EXDEV) ? CrossMove::run(to_dir, from_dir) : -1;
	}
	if (is_same_item(to_dir, st))
	{
		if (take_fd >= 0)
		{
			give_to_system(to_dir, take_fd);
		}
		return 0;
	}
	// Another item took the name between the check and the rename: it goes
	// back, and nothing is reported moved.
	::renameat2(to_dir.get_fd(), to_dir.get_name(), from_dir.get_fd(), from_dir.get_name(), RENAME_NOREPLACE);
	return -1;
}

int Elevox::do_exchange(char const* a, char const* b) noexcept
{
	ParentFolder a_dir;
	ParentFolder b_dir;
	if (a_dir.open(a) != 0 || b_dir.open(b) != 0 || ! a_dir.is_named_kind() || ! b_dir.is_named_kind())
	{
		return -1;
	}
	return conclude(::renameat2(a_dir.get_fd(), a_dir.get_name(), b_dir.get_fd(), b_dir.get_name(), RENAME_EXCHANGE));
}

// A symbolic link in the last place is refused rather than followed: whoever
// can swap the item for a link would otherwise choose what gets the new mode.
int Elevox::do_chmod(char const* path, char const* set_name) noexcept
{
	mode_t mode = 0;
	ParentFolder parent;
	if (! find_permission_set(mode, set_name) || parent.open(path) != 0 || ! parent.is_named_kind())
	{
		return -1;
	}
	return conclude(::fchmodat(parent.get_fd(), parent.get_name(), mode, AT_SYMLINK_NOFOLLOW));
}

// Left the user's, a file that every user's plug-in loads from a shared
// folder would stay open to that user's processes for good.
bool Elevox::is_system_place(HomeOwner const& owner, char const* to, ParentFolder const& to_dir) noexcept
{
	uid_t asker = 0;
	const Asker::State state = Asker::find(asker);
	const bool user_flag = (state == Asker::State_KNOWN) ? (asker != 0) : (state == Asker::State_INVALID);
	return user_flag && ! owner.is_inside(to, to_dir.get_fd());
}

// As the copy made in that folder would be, and as a system installer puts
// it there: root's, in the folder's group where the folder passes its group
// on to what is made in it (set-group-ID), else in root's.
void Elevox::give_to_system(ParentFolder const& to_dir, int fd) noexcept
{
	struct stat dir_st {};
	if (::fstat(to_dir.get_fd(), &dir_st) == 0)
	{
		const gid_t gid = ((dir_st.st_mode & S_ISGID) != 0) ? dir_st.st_gid : ::getegid();
		ItemGiver(::geteuid(), gid, dir_st.st_dev).give_held(fd);
	}
}

bool Elevox::is_same_item(ParentFolder const& dir, struct stat const& st) noexcept
{
	struct stat now_st {};
	return ::fstatat(dir.get_fd(), dir.get_name(), &now_st, AT_SYMLINK_NOFOLLOW) == 0
		&& now_st.st_dev == st.st_dev && now_st.st_ino == st.st_ino;
}

}  // namespace elevox
