#pragma once

#include <sys/stat.h>

namespace brn::sys
{
class ParentFolder;
}

namespace elevox
{

using brn::sys::ParentFolder;

// A move that rename cannot make because the two paths lie on different
// file systems: the file is copied into a new file beside its destination,
// synced to the disk, renamed over the destination, and only then removed
// from where it was, so the destination holds the whole old file or the
// whole new one at every moment. Only a regular file is moved this way, the
// last component of either path never followed when it is a link.
class CrossMove
{
public:
	// Regular files only: a folder moves with rename or not at all. The
	// item is the last component of each path, in its opened folder.
	static int run(ParentFolder const& to, ParentFolder const& from) noexcept;

	// The item may be moved by this process, by rename or by copy alike: a
	// folder, or any other item without other names (hard links) that might
	// be someone else's and, started through pkexec, one that the user who
	// asked for the rights owns.
	static bool is_movable(struct stat const& st) noexcept;

	CrossMove() = delete;

private:
	static int copy_into(int dst_fd, int src_fd) noexcept;
	// A new file of mode 0600 named after the destination in dir_fd, and its
	// name in tmp_name.
	static int make_temp(int dir_fd, char const* name, char* tmp_name, unsigned long tmp_len) noexcept;
};

}  // namespace elevox
