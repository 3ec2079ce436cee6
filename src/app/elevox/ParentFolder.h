#pragma once

#include <climits>

namespace elevox
{

// The folder that holds the last item of a path, opened one component at a
// time from "/" (or the working folder for a relative path), so that the
// operation then acts on that descriptor and the item's name in it, never on
// the path again. A symbolic link on the way is followed only where nobody
// but root could have made or swapped it: a link of root's in a folder of
// root's that no one else may write to (or a sticky one). Whoever can write
// to a folder on the way could otherwise point it, at any moment, at a
// place of their choosing. The last component is never followed.
class ParentFolder
{
public:
	// A link's target may hold links too, as far as the system goes.
	static constexpr int MAX_LINKS = 40;

	ParentFolder() = default;
	~ParentFolder();
	ParentFolder(ParentFolder const&) = delete;
	ParentFolder& operator=(ParentFolder const&) = delete;

	// 0, or -1 with errno set.
	int open(char const* path) noexcept;

	int get_fd() const noexcept { return _fd; }
	// "." for the path "/".
	char const* get_name() const noexcept { return _name; }
	// The path ended with "/": as for the system, the item is a folder.
	bool is_folder_named() const noexcept { return _folder_flag; }
	// True when the path names no folder, or the item is one now.
	bool is_named_kind() const noexcept;

	// The link name in the folder dir_fd may be followed (see above).
	static bool is_trusted_link(int dir_fd, char const* name) noexcept;

private:
	void close() noexcept;
	// The folder reached from start_fd through the components of rel (a
	// buffer of PATH_MAX, rewritten as links are followed); start_fd is
	// taken over.
	static int walk(int start_fd, char* rel) noexcept;

	int _fd = -1;
	char _name [NAME_MAX + 1] = {};
	bool _folder_flag = false;
};

}  // namespace elevox
