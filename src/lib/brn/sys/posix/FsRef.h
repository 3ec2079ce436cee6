#pragma once

#include <string>

namespace brn::sys
{

// Identity of one file-system object on this platform: its absolute path, with
// every folder resolved and the last name kept as it is (a symbolic link stays
// the link), plus the device and inode numbers found when the reference was made.
// A reference whose path no longer leads to that inode is stale: its object was
// removed, renamed or replaced.
class FsRef
{
public:
	// Object at a path. follow_leaf_flag resolves a final symbolic link as well.
	// Returns 0 or an OsErr code; ref is unchanged on failure.
	static int make_from_path(FsRef& ref, std::string const& path, bool follow_leaf_flag);

	// Object named name directly inside the folder dir.
	static int make_child(FsRef& ref, FsRef const& dir, std::string const& name);

	// 0 when the path still leads to the same object, else an OsErr code.
	int check() const;

	// The folder holding the object; the root is its own parent.
	std::string get_parent_path() const;

	// The last name of the path; "/" for the root.
	std::string get_leaf_name() const;

	// The path of name inside the folder dir; the root takes no second separator.
	static std::string join_path(std::string const& dir, std::string const& name);

	std::string _path;
	unsigned long long _dev = 0;
	unsigned long long _ino = 0;
};

}  // namespace brn::sys
