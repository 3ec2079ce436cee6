#pragma once

#include <cstdio>

namespace brn::sys
{

// A file opened for writing from empty, as fopen(path, "w") leaves it. A
// plain file of one link is removed and made again instead of truncated: a
// truncation may wait until the old content's last writes, those of an
// instance closed a moment ago, have reached the disk, and some file systems
// write a file truncated to nothing out as soon as it is closed, which the
// next instance waits for again. The new file keeps the old one's
// permissions. A link, a file of several links or anything but a plain file
// is truncated in place as before, and a file this user may not write is
// refused as before.
class FreshFile
{
public:
	// Null when the file cannot be opened (errno tells why).
	static std::FILE* open(char const* path);

	FreshFile() = delete;
};

}  // namespace brn::sys
