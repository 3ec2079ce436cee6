/*
 * Turns the fields of a statx record into the program's dates and length, sending both dates
 * through MacTimeFnc so that they share one conversion and one failure value.
 */
#include "brn/sys/posix/FileStat.h"

#include "brn/sys/UtcTime.h"
#include "brn/sys/posix/MacTimeFnc.h"

namespace brn::sys
{

void FileStat::read_dates(UtcTime& creation, UtcTime& modification, struct statx const& stx)
{
	const timespec mod_ts { stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec };
	MacTimeFnc::UTCDateTime_to_UtcTime(modification, mod_ts);
	// The mask tells which fields the kernel really filled in; without this bit, stx_btime holds
	// no date.
	if ((stx.stx_mask & STATX_BTIME) != 0)
	{
		const timespec birth_ts { stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec };
		MacTimeFnc::UTCDateTime_to_UtcTime(creation, birth_ts);
	}
	else
	{
		creation = modification;
	}
}

long long FileStat::read_length(struct statx const& stx)
{
	// A folder's length is 0 whatever the file system reports for it.
	return S_ISDIR(stx.stx_mode) ? 0 : static_cast<long long>(stx.stx_size);
}

}  // namespace brn::sys
