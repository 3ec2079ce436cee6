#pragma once

#include <fcntl.h>
#include <sys/stat.h>

namespace brn::sys
{

class UtcTime;

// What both descriptions of an object read from the same system record.
class FileStat
{
public:
	// Creation date when the file system keeps one, else the content date.
	static void read_dates(UtcTime& creation, UtcTime& modification, struct statx const& stx);

	// No lock bit here: an object its owner may not write counts as locked.
	static bool is_read_only(struct statx const& stx) { return (stx.stx_mode & S_IWUSR) == 0; }

	static long long read_length(struct statx const& stx);

	FileStat() = delete;
};

}  // namespace brn::sys
