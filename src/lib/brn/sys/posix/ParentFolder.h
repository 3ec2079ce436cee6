#pragma once

#include <climits>

#include <sys/types.h>

namespace brn::sys
{

// The folder that holds the last item of a path, opened one component at a
// time from "/" (or the working folder for a relative path), so that the
// operation then acts on that descriptor and the item's name in it, never on
// the path again. A symbolic link on the way is followed only where nobody
// but root could have made or swapped it: a link of root's in a folder of
// root's that no one else may write to (or a sticky one). Whoever can write
// to a folder on the way could otherwise point it, at any moment, at a
// place of their choosing. The last component is never followed. The C
// library alone: the privileged helper builds it in.
class ParentFolder
{
public:
	// A link's target may hold links too, as far as the system goes.
	static constexpr int MAX_LINKS = 40;
	static constexpr uid_t NO_USER = uid_t(-1);

	ParentFolder() = default;
	~ParentFolder();
	ParentFolder(ParentFolder const&) = delete;
	ParentFolder& operator=(ParentFolder const&) = delete;

	// 0, or -1 with errno set.
	int open(char const* path) noexcept { return open(path, NO_USER); }
	// The same, and a link of user's, in a folder of user's or root's that
	// no one else may write to, is followed too where it leads into a folder
	// of user's: a privileged process working in that user's home goes where
	// the user's own links lead, and a link the user swaps in can send it
	// into no folder the user could not change anyway.
	int open(char const* path, uid_t user) noexcept;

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
	enum Trust
	{
		Trust_NONE,
		Trust_ROOT,
		// Followed where it leads into a folder of the user's.
		Trust_USER
	};

	void close() noexcept;
	static Trust judge_link(int dir_fd, char const* name, uid_t user) noexcept;
	// The folder reached from start_fd through the components of rel;
	// start_fd is taken over.
	static int walk(int start_fd, char const* rel, uid_t user, int& nbr_links) noexcept;
	// The folder the link name in dir_fd leads to, judged as trust says.
	static int follow(int dir_fd, char const* name, Trust trust, uid_t user, int& nbr_links) noexcept;

	int _fd = -1;
	char _name [NAME_MAX + 1] = {};
	bool _folder_flag = false;
};

}  // namespace brn::sys
