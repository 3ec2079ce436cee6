#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace brn::sys
{
class ParentFolder;
}

namespace elevox
{

using brn::sys::ParentFolder;

class HomeOwner;

// The privileged helper: one file operation per run, named by the first
// argument, on the operands that follow; the result is the exit status alone
// (0, or -1 which the caller sees as 255). It prints and logs nothing, and
// reads no file but one it moves to another file system.
//
//   mkdir <path>              mkdir(path, 0775)
//   move <to> <from>          rename(from, to), replacing a file at to; a
//                             file on another file system is copied beside
//                             to, synced and renamed over it (CrossMove).
//                             Either way only what CrossMove::is_movable
//                             allows moves. Started by pkexec for a user
//                             other than root, what a rename puts outside
//                             that user's home becomes root's, as a copy
//                             made there is
//   remove <path>             a file or an empty folder
//   chmod <path> <set name>   the mode of the named permission set
//   exchange <a> <b>          a and b swap places in one step: neither name
//                             is ever without an item
//
// Arguments reach the system calls as they stand, never through a shell.
// Operands beyond those a command needs are ignored. Each path is walked
// one folder at a time (ParentFolder) and the operation acts on the folder
// so opened: a link that someone other than root could have put on the way
// stops it.
//
//   session [<home>]          the same operations, one per request from the
//                             parent (Session); what they make inside home
//                             goes to its owner (HomeOwner)
class Elevox
{
public:
	static int run(int argc, char const* const argv[]) noexcept;
	// One operation: the command first, then its operands. 0 or -1. The
	// home of the user who asked, when owner holds one, tells what is
	// outside it; without one, every place is.
	static int run_command(int nbr_args, char const* const arg_arr[], HomeOwner const& owner) noexcept;

	Elevox() = delete;

private:
	// The mode of a permission set; false for an unknown name.
	static bool find_permission_set(mode_t& mode, char const* name) noexcept;
	static bool is_set_id() noexcept;
	static int do_mkdir(char const* path) noexcept;
	static int do_remove(char const* path) noexcept;
	static int do_move(char const* to, char const* from, HomeOwner const& owner) noexcept;
	// take_fd: the item checked, to be made root's once it has moved, or -1.
	static int rename_checked(ParentFolder const& to_dir, ParentFolder const& from_dir, struct stat const& st, int take_fd) noexcept;
	// Started by pkexec for a user other than root, to names a place
	// outside that user's home.
	static bool is_system_place(HomeOwner const& owner, char const* to, ParentFolder const& to_dir) noexcept;
	static void give_to_system(ParentFolder const& to_dir, int fd) noexcept;
	static int do_exchange(char const* a, char const* b) noexcept;
	static int do_chmod(char const* path, char const* set_name) noexcept;
	// The item named in dir is the one st describes.
	static bool is_same_item(ParentFolder const& dir, struct stat const& st) noexcept;
};

}  // namespace elevox
