/*
 * Maps errno values onto the codes of the file services, and such codes onto phrases for the user.
 * Both functions are switches without state, each with a default, so any int gets an answer and
 * the result of conv_errno can go straight into describe.
 */
#include "brn/sys/posix/OsErr.h"

#include <cerrno>

namespace brn::sys
{

// Several errno values share a code, so the mapping cannot be undone: ENOSPC and EDQUOT both give
// Code_DISK_FULL.
int OsErr::conv_errno(int err)
{
	switch (err)
	{
	case 0:             return Code_NONE;
	case ENOENT:        return Code_NOT_FOUND;
	case ENOTDIR:       return Code_DIR_NOT_FOUND;
	case EEXIST:        return Code_DUPLICATE;
	case ENOTEMPTY:     return Code_BUSY;
	case EBUSY:         return Code_BUSY;
	case EXDEV:         return Code_DIFFERENT_VOLUME;
	case EACCES:        return Code_ACCESS_DENIED;
	case EPERM:         return Code_ACCESS_DENIED;
	case EROFS:         return Code_VOLUME_LOCKED;
	case ENOSPC:        return Code_DISK_FULL;
	case EDQUOT:        return Code_DISK_FULL;
	case ENAMETOOLONG:  return Code_BAD_NAME;
	case EINVAL:        return Code_PARAM;
	case ELOOP:         return Code_PARAM;
	case EISDIR:        return Code_PARAM;
	case EMFILE:        return Code_TOO_MANY_OPEN;
	case ENFILE:        return Code_TOO_MANY_OPEN;
	case ENOMEM:        return Code_MEM_FULL;
	// An errno not listed, such as EINTR, becomes a general error and never Code_NONE, so a
	// failure cannot pass for success.
	default:            return Code_IO;
	}
}

// The phrases have no capital and no full stop, so they fit inside a longer sentence.
std::string OsErr::describe(int code)
{
	switch (code)
	{
	case Code_NONE:              return "it succeeded";
	case Code_DISK_FULL:         return "the disk is full";
	case Code_IO:                return "the disk could not be read or written";
	case Code_BAD_NAME:          return "the name is too long or not allowed there";
	case Code_TOO_MANY_OPEN:     return "too many files are open";
	case Code_NOT_FOUND:         return "it does not exist";
	case Code_VOLUME_LOCKED:     return "the disk is read-only";
	case Code_BUSY:              return "the folder is not empty or is in use";
	case Code_DUPLICATE:         return "an item of that name is already there";
	case Code_PARAM:             return "the path is not one the system takes";
	case Code_MEM_FULL:          return "there is not enough memory";
	case Code_DIR_NOT_FOUND:     return "a file stands where a folder should be";
	case Code_DIFFERENT_VOLUME:  return "it is on another disk";
	// conv_errno never gives this code.
	case Code_NO_MORE_ITEMS:     return "there are no more items";
	case Code_ACCESS_DENIED:     return "you have no right to do that there";
	default:                     return "error " + std::to_string(code);
	}
}

}  // namespace brn::sys
