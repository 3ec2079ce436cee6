#pragma once

#include "brn/sys/posix/HeldFolder.h"

#include <sys/types.h>

namespace elevox
{

// What a session makes or moves inside a user's home folder goes to the
// owner of that folder: made by root it would stay root's, and the user
// could neither update it without rights again nor empty it from the Trash.
class HomeOwner
{
public:
	// Taken only when home is a real folder (not a link) owned by a user
	// other than root and, when pkexec started this process, by the user who
	// asked for the rights: nobody gives items to someone else this way. The
	// folder is held open for the session.
	bool set_home(char const* home) noexcept;
	bool is_set() const noexcept { return _home.is_open(); }

	// The item at path and, for a folder, everything in it (ItemGiver), when
	// path names it below the home as the home was given. The way down is
	// walked from the folder held (brn::sys::HeldFolder): nothing outside
	// the home changes hands, whatever its owner swaps meanwhile.
	void give(char const* path) const noexcept;

	// path names an item below the home and dir_fd is the folder that holds
	// it, as walked from the folder held.
	bool is_inside(char const* path, int dir_fd) const noexcept;

private:
	brn::sys::HeldFolder _home;
	uid_t _uid = 0;
	gid_t _gid = 0;
};

}  // namespace elevox
