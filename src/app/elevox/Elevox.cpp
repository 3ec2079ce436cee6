#include "elevox/Elevox.h"

#include "elevox/CrossMove.h"
#include "elevox/HomeOwner.h"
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
	return run_command(argc - 1, argv + 1);
}

int Elevox::run_command(int nbr_args, char const* const arg_arr[]) noexcept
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
		return (nbr_operands < 1) ? -1 : conclude(::mkdir(op_arr [0], 0775));
	}
	if (std::strcmp(cmd, "move") == 0)
	{
		return (nbr_operands < 2) ? -1 : do_move(op_arr [0], op_arr [1]);
	}
	if (std::strcmp(cmd, "remove") == 0)
	{
		return (nbr_operands < 1) ? -1 : conclude(std::remove(op_arr [0]));
	}
	if (std::strcmp(cmd, "chmod") == 0)
	{
		return (nbr_operands < 2) ? -1 : do_chmod(op_arr [0], op_arr [1]);
	}
	if (std::strcmp(cmd, "exchange") == 0)
	{
		return (nbr_operands < 2) ? -1 : conclude(::renameat2(AT_FDCWD, op_arr [0], AT_FDCWD, op_arr [1], RENAME_EXCHANGE));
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

// The installer's files wait in its temporary folder, which may lie on
// another file system than their destination.
int Elevox::do_move(char const* to, char const* from) noexcept
{
	if (std::rename(from, to) == 0)
	{
		return 0;
	}
	return (errno == EXDEV) ? CrossMove::run(to, from) : -1;
}

// A symbolic link in the last place is refused rather than followed: whoever
// can swap the item for a link would otherwise choose what gets the new mode.
int Elevox::do_chmod(char const* path, char const* set_name) noexcept
{
	mode_t mode = 0;
	if (!find_permission_set(mode, set_name))
	{
		return -1;
	}
	return conclude(::fchmodat(AT_FDCWD, path, mode, AT_SYMLINK_NOFOLLOW));
}

}  // namespace elevox
