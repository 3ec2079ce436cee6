#pragma once

#include <climits>

#include <sys/stat.h>

namespace brn::sys
{

// A folder held open with the path it was opened by, from which a path
// spelled below that path is reached again by descriptor: one component at
// a time, following no link, taking no "..", entering no other file system.
// Whoever may write inside the folder can swap a folder on the way for a
// link at any moment; a privileged process that walks so never leaves the
// folder for it. The C library alone: the privileged helper builds it in.
class HeldFolder
{
public:
	HeldFolder() = default;
	~HeldFolder();
	HeldFolder(HeldFolder const&) = delete;
	HeldFolder& operator=(HeldFolder const&) = delete;

	// Opens path, an absolute path whose last component is a folder, not a
	// link. False when it is none.
	bool open(char const* path) noexcept;
	// Takes over fd, the folder the caller opened for path (absolute), and
	// closes it when it cannot be held.
	bool take(int fd, char const* path) noexcept;
	void close() noexcept;

	bool is_open() const noexcept { return _fd >= 0; }
	int get_fd() const noexcept { return _fd; }
	// The folder as it was opened.
	struct stat const& use_stat() const noexcept { return _st; }

	// The folder that holds the last item of path, when path names an item
	// below the held folder's path (the folder itself is none): an O_PATH
	// descriptor for the caller to close, and the item's name. -1 otherwise,
	// and when the walk meets a link, "..", another file system or no
	// folder on the way.
	int open_parent(char const* path, char (&name) [NAME_MAX + 1]) const noexcept;

private:
	// Where path goes on below the held folder's path, or nullptr when its
	// components do not start with those of that path.
	char const* skip_top(char const* path) const noexcept;

	char _path [PATH_MAX] = {};
	int _fd = -1;
	struct stat _st {};
};

}  // namespace brn::sys
