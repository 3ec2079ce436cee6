#pragma once

#include <cstdint>
#include <string>

namespace brn::pinst
{

// Room on the file system where files are about to go. Paths that do not
// exist yet are counted on their nearest existing folder.
class FreeSpace
{
public:
	// The nearest existing folder that holds path (path itself when it is
	// one); empty when none, as for a relative path.
	static std::string find_existing_dir(std::string const& path);
	// The file system's device and the bytes an ordinary user may still
	// write there: 0, or an errno value.
	static int query(std::string const& dir, uint64_t& dev, int64_t& avail);
	// The file system of dir has room for no more files (all its inodes
	// used), whatever bytes it has free.
	static bool is_out_of_files(std::string const& dir);
};

}  // namespace brn::pinst
