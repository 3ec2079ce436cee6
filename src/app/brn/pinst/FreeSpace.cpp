/*
 * Finds the nearest existing folder above a path and asks the system for its device, free bytes
 * and free inodes.
 */
#include "brn/pinst/FreeSpace.h"

#include <cerrno>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace brn::pinst
{

std::string FreeSpace::find_existing_dir(std::string const& path)
{
	std::string dir = path;
	while (! dir.empty() && dir [0] == '/')
	{
		struct stat st {};
		if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
		{
			return dir;
		}
		const size_t pos = dir.find_last_of('/');
		// Cuts the last part: "/a/b" becomes "/a", then "/", whose slash is kept so that the path
		// never becomes empty.
		dir.resize((pos == 0) ? 1 : pos);
		if (pos == 0 && ::stat("/", &st) == 0)
		{
			return dir;
		}
	}
	return std::string();
}

int FreeSpace::query(std::string const& dir, uint64_t& dev, int64_t& avail)
{
	struct stat st {};
	struct statvfs vfs {};
	if (::stat(dir.c_str(), &st) != 0 || ::statvfs(dir.c_str(), &vfs) != 0)
	{
		return errno;
	}
	dev = uint64_t(st.st_dev);
	// f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000.
	avail = int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
	return 0;
}

bool FreeSpace::is_out_of_files(std::string const& dir)
{
	struct statvfs vfs {};
	// A file system that counts no files (f_files 0) never runs out of them.
	return ! dir.empty() && ::statvfs(dir.c_str(), &vfs) == 0 && vfs.f_files != 0 && vfs.f_favail == 0;
}

}  // namespace brn::pinst
