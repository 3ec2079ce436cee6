#include "brn/sys/posix/OsErr.h"

#include <cerrno>

namespace brn::sys
{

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
	default:            return Code_IO;
	}
}

}  // namespace brn::sys
