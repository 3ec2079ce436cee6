#include "brn/sys/FreshFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace brn::sys
{

std::FILE* FreshFile::open(char const* path)
{
	struct stat st {};
	// A file this user may not write is left to fopen, which refuses it.
	if (   ::lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
	    && ::access(path, W_OK) == 0 && ::unlink(path) == 0)
	{
		std::FILE* const file_ptr = std::fopen(path, "w");
		if (file_ptr != nullptr)
		{
			::fchmod(::fileno(file_ptr), st.st_mode & 0777);
		}
		return file_ptr;
	}
	return std::fopen(path, "w");
}

}  // namespace brn::sys
