#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace elevox
{

// Gives an item and, for a folder, everything in it, to one owner. The way
// down goes by descriptor from the folder that holds the item, following no
// link and entering no other file system than the one named. Links are
// given themselves; a file with other hard links may be someone else's and
// stays as it is, as do devices, pipes and sockets.
class ItemGiver
{
public:
	// Depth of folders given below one item.
	static constexpr int MAX_DEPTH = 64;

	ItemGiver(uid_t uid, gid_t gid, dev_t dev) noexcept : _uid(uid), _gid(gid), _dev(dev) {}

	// The item name in the folder dir_fd.
	void give(int dir_fd, char const* name) const noexcept;
	// The item fd holds (an O_PATH descriptor will do), which the caller has
	// checked as its own to give: given whatever other names it has.
	void give_held(int fd) const noexcept;

private:
	void give_item(int dir_fd, char const* name, int depth) const noexcept;
	void give_folder(int fd, int depth) const noexcept;
	void give_content(int fd, int depth) const noexcept;
	// On the file system named and not the owner's yet.
	bool is_given(struct stat const& st) const noexcept;

	uid_t _uid;
	gid_t _gid;
	dev_t _dev;
};

}  // namespace elevox
