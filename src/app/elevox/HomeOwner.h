#pragma once

#include <climits>

#include <sys/types.h>

namespace elevox
{

// What a session makes or moves inside a user's home folder goes to the
// owner of that folder: made by root it would stay root's, and the user
// could neither update it without rights again nor empty it from the Trash.
class HomeOwner
{
public:
	// Depth of folders given away below one item.
	static constexpr int MAX_DEPTH = 64;

	// Taken only when home is a real folder (not a link) owned by a user
	// other than root and, when pkexec started this process, by the user who
	// asked for the rights: nobody gives items to someone else this way.
	bool set_home(char const* home) noexcept;
	bool is_set() const noexcept { return _set_flag; }

	// The item at path and, for a folder, everything in it on the same file
	// system, when it lies inside the home. Links are given themselves, never
	// followed; a file with other hard links may be someone else's and stays
	// as it is.
	void give(char const* path) const noexcept;

private:
	void give_item(int dir_fd, char const* name, dev_t dev, int depth) const noexcept;
	void give_content(int fd, dev_t dev, int depth) const noexcept;

	char _home [PATH_MAX] = {};
	uid_t _uid = 0;
	gid_t _gid = 0;
	bool _set_flag = false;
};

}  // namespace elevox
