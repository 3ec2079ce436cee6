#pragma once

#include <string>

namespace brn::sys
{

// File-system error numbers of the file services. The values are those the
// platform's file manager reports, so log lines and callers read alike on
// every system; POSIX errno values are mapped onto them.
class OsErr
{
public:
	enum Code
	{
		Code_NONE = 0,
		Code_DISK_FULL = -34,             // dskFulErr
		Code_IO = -36,                    // ioErr
		Code_BAD_NAME = -37,              // bdNamErr
		Code_TOO_MANY_OPEN = -42,         // tmfoErr
		Code_NOT_FOUND = -43,             // fnfErr
		Code_VOLUME_LOCKED = -46,         // vLckdErr
		Code_BUSY = -47,                  // fBsyErr (also: folder not empty)
		Code_DUPLICATE = -48,             // dupFNErr
		Code_PARAM = -50,                 // paramErr
		Code_MEM_FULL = -108,             // memFullErr
		Code_DIR_NOT_FOUND = -120,        // dirNFErr
		Code_DIFFERENT_VOLUME = -1303,    // diffVolErr
		Code_NO_MORE_ITEMS = -1417,       // errFSNoMoreItems
		Code_ACCESS_DENIED = -5000        // afpAccessDenied
	};

	// 0 for 0; an error code for any errno value (ioErr when none fits better).
	static int conv_errno(int err);
	// What a code means, in words for the user ("the disk is full"); a code
	// of no other file service says "error" and its number.
	static std::string describe(int code);

	OsErr() = delete;
};

}  // namespace brn::sys
