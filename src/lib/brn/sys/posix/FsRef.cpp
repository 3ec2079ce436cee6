/*
 * Builds references that tie a resolved path to a device and inode pair, and tests later whether
 * the pair still holds. Both factories end in stat_identity(), which uses lstat so that a final
 * link is recorded as itself. They fill a temporary reference and copy it out only on success,
 * which leaves the caller's reference intact on an error.
 */
#include "brn/sys/posix/FsRef.h"

#include "brn/sys/posix/OsErr.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace brn::sys
{

namespace
{

int resolve_path(std::string& resolved, std::string const& path)
{
	if (path.empty())
	{
		return OsErr::conv_errno(ENOENT);
	}
	// Given no buffer, realpath allocates the result itself, hence the free below.
	char* res_ptr = ::realpath(path.c_str(), nullptr);
	if (res_ptr == nullptr)
	{
		return OsErr::conv_errno(errno);
	}
	resolved = res_ptr;
	std::free(res_ptr);
	return 0;
}

int stat_identity(FsRef& ref, std::string const& path)
{
	struct stat st {};
	if (::lstat(path.c_str(), &st) != 0)
	{
		return OsErr::conv_errno(errno);
	}
	ref._path = path;
	ref._dev = st.st_dev;
	ref._ino = st.st_ino;
	return 0;
}

}  // namespace

int FsRef::make_from_path(FsRef& ref, std::string const& path, bool follow_leaf_flag)
{
	// An embedded null would cut the path short at c_str(), and another object than the one named
	// would be found.
	if (path.empty() || path.find('\0') != std::string::npos)
	{
		return OsErr::conv_errno(ENOENT);
	}
	std::string resolved;
	std::string trimmed = path;
	// The size test keeps "/" itself; its leaf is then empty, which selects the whole-path branch.
	while (trimmed.size() > 1 && trimmed.back() == '/')
	{
		trimmed.pop_back();
	}
	const size_t slash_pos = trimmed.rfind('/');
	const std::string leaf =
		(slash_pos == std::string::npos) ? trimmed : trimmed.substr(slash_pos + 1);
	// A trailing slash asks for a folder: resolving the whole path makes sure of it.
	const bool whole_flag = follow_leaf_flag || trimmed != path
		|| leaf.empty() || leaf == "." || leaf == "..";
	if (whole_flag)
	{
		const int ret = resolve_path(resolved, path);
		if (ret != 0)
		{
			return ret;
		}
	}
	else
	{
		// Only the folder part is resolved here. For "/a/b/link", "/a/b" goes through realpath and
		// "link" is appended untouched; "link" alone starts from ".", and "/link" from "/".
		const std::string dir =
			  (slash_pos == std::string::npos) ? std::string(".")
			: (slash_pos == 0)                 ? std::string("/")
			:                                    trimmed.substr(0, slash_pos);
		std::string dir_resolved;
		const int ret = resolve_path(dir_resolved, dir);
		if (ret != 0)
		{
			return ret;
		}
		resolved = join_path(dir_resolved, leaf);
	}
	FsRef tmp;
	const int ret = stat_identity(tmp, resolved);
	if (ret == 0)
	{
		ref = tmp;
	}
	return ret;
}

int FsRef::make_child(FsRef& ref, FsRef const& dir, std::string const& name)
{
	// A slash or ".." would lead to something that is not directly inside dir.
	if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
	{
		return OsErr::Code_BAD_NAME;
	}
	FsRef tmp;
	const int ret = stat_identity(tmp, join_path(dir._path, name));
	if (ret == 0)
	{
		ref = tmp;
	}
	return ret;
}

int FsRef::check() const
{
	struct stat st {};
	if (::lstat(_path.c_str(), &st) != 0)
	{
		return OsErr::conv_errno(errno);
	}
	// Another object now answers to this path, so the one referred to counts as not found.
	if (st.st_dev != _dev || st.st_ino != _ino)
	{
		return OsErr::Code_NOT_FOUND;
	}
	return 0;
}

std::string FsRef::get_parent_path() const
{
	const size_t slash_pos = _path.rfind('/');
	if (slash_pos == std::string::npos || slash_pos == 0)
	{
		return "/";
	}
	return _path.substr(0, slash_pos);
}

std::string FsRef::get_leaf_name() const
{
	if (_path == "/")
	{
		return _path;
	}
	const size_t slash_pos = _path.rfind('/');
	return (slash_pos == std::string::npos) ? _path : _path.substr(slash_pos + 1);
}

std::string FsRef::join_path(std::string const& dir, std::string const& name)
{
	return (dir == "/") ? dir + name : dir + "/" + name;
}

}  // namespace brn::sys
