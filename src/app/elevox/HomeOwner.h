#pragma once

#include <climits>

#include <sys/stat.h>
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

	HomeOwner() = default;
	~HomeOwner();
	HomeOwner(HomeOwner const&) = delete;
	HomeOwner& operator=(HomeOwner const&) = delete;

	// Taken only when home is a real folder (not a link) owned by a user
	// other than root and, when pkexec started this process, by the user who
	// asked for the rights: nobody gives items to someone else this way. The
	// folder is held open for the session.
	bool set_home(char const* home) noexcept;
	bool is_set() const noexcept { return _home_fd >= 0; }

	// The item at path and, for a folder, everything in it, when path names
	// it below the home as the home was given. The way down is walked from
	// the folder held, one component at a time, following no link, taking no
	// ".." and entering no other file system: nothing outside the home
	// changes hands, whatever its owner swaps meanwhile. Links are given
	// themselves; a file with other hard links may be someone else's and
	// stays as it is, as do devices, pipes and sockets.
	void give(char const* path) const noexcept;

private:
	void close() noexcept;
	// Where path goes on below the home, or nullptr when its components do
	// not start with the home's.
	char const* skip_home(char const* path) const noexcept;
	void give_item(int dir_fd, char const* name, int depth) const noexcept;
	void give_folder(int fd, int depth) const noexcept;
	void give_content(int fd, int depth) const noexcept;
	bool is_given(struct stat const& st) const noexcept;

	char _home [PATH_MAX] = {};
	int _home_fd = -1;
	dev_t _dev = 0;
	uid_t _uid = 0;
	gid_t _gid = 0;
};

}  // namespace elevox
