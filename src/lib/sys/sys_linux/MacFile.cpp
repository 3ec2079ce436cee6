/*
 * Reads and writes a file through a descriptor while keeping the position in the object, so the
 * kernel's own file offset plays no part. open() must succeed before read() or write(), which
 * check the stored mode first and then loop until the request is done or fails. System errors are
 * turned into platform codes for the log, while the caller gets an Error value.
 */
#include "sys/sys_linux/MacFile.h"

#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/LogMsg.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys
{

namespace
{

typedef brn::zlog::Debugger Dbg;

// File-manager codes without an errno counterpart.
constexpr int ERR_EOF = -39;           // eofErr: read past the end
constexpr int ERR_WRITE_PERM = -49;    // opWrErr: the file is open already
constexpr int ERR_NOT_A_FILE = -1302;  // errFSNotAFile: a folder has no data

// Reads errno, so it must run before another system call can change it.
int last_err()
{
	return brn::sys::OsErr::conv_errno(errno);
}

}  // namespace

MacFile::MacFile(std::string const& file_ref)
:	_file_ref(file_ref)
{
}

MacFile::MacFile(std::string const& parent_ref, std::string const& name)
{
	BRN_ZLOG(Dbg::Level_INFO, "MacFile::MacFile ctor from parent_ref...");
	_file_ref = parent_ref;
	if (_file_ref.empty() || _file_ref.back() != '/')
	{
		_file_ref += '/';
	}
	_file_ref += name;

	// Any lookup error but a missing file keeps the path: open() reports it.
	struct stat st {};
	if (::stat(_file_ref.c_str(), &st) == 0 || errno != ENOENT)
	{
		return;
	}
	// O_EXCL covers a file that appears between the lookup and this call: creation then fails, its
	// content stays untouched and the path is still kept.
	const int fd = ::open(_file_ref.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
	if (fd < 0)
	{
		BRN_ZLOG(Dbg::Level_PANIC, "MacFile::MacFile : FSCreateFileUnicode failed with error %1%", last_err());
		return;
	}
	::close(fd);
}

MacFile::~MacFile()
{
	close();
	// A corrupted open mode of 0 leaves a descriptor that close() does not see.
	if (_fork_ref >= 0)
	{
		::close(_fork_ref);
	}
}

MacFile::Error MacFile::open(OpenMode mode)
{
	int flags = O_RDONLY;
	switch (mode)
	{
	case OpenMode_READ:       flags = O_RDONLY; break;
	case OpenMode_WRITE:      flags = O_WRONLY; break;
	case OpenMode_READ_WRITE: flags = O_RDWR;   break;
	// An unknown mode opens the file for reading, but read() and write() then answer
	// Error_WRONG_MODE, since the stored value matches none of their modes.
	default:
		BRN_ZLOG(Dbg::Level_PANIC, "MacFile::open : corrupted open_mode = %1%", int(mode));
		break;
	}

	// A second descriptor would leak the first one.
	int err = (_fork_ref >= 0) ? ERR_WRITE_PERM : 0;
	int fd = -1;
	if (err == 0)
	{
		fd = ::open(_file_ref.c_str(), flags | O_CLOEXEC);
		if (fd < 0)
		{
			err = last_err();
		}
	}
	if (fd >= 0)
	{
		struct stat st {};
		// The system lets a folder be opened for reading, so its type has to be checked on the
		// descriptor.
		if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
		{
			err = ERR_NOT_A_FILE;
			::close(fd);
			fd = -1;
		}
	}
	if (err != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MacFile::open : FSOpenFork failed with error %1%", err);
		return Error_OPEN;
	}
	_open_mode = int(mode);
	_fork_ref = fd;
	return Error_OK;
}

MacFile::Error MacFile::close()
{
	if (_open_mode == 0)
	{
		return Error_NOT_OPEN;
	}
	const int ret = ::close(_fork_ref);
	const int err = (ret != 0) ? last_err() : 0;
	// Reset even after a failure: Linux has released the descriptor by then, and a second close
	// could hit a number already reused.
	_fork_ref = -1;
	_open_mode = 0;
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MacFile::close : FSCloseFork failed with error %1%", err);
		return Error_CLOSE;
	}
	return Error_OK;
}

MacFile::Error MacFile::read(void* data_ptr, long length)
{
	if (_open_mode != OpenMode_READ && _open_mode != OpenMode_READ_WRITE)
	{
		return Error_WRONG_MODE;
	}
	// A negative length is refused before it could turn into a huge size_t; a length of 0 skips
	// the loop and succeeds.
	int err = (length < 0) ? int(brn::sys::OsErr::Code_PARAM) : 0;
	long done = 0;
	while (err == 0 && done < length)
	{
		// A short read continues where it stopped: at position 100 with length 10, a first result
		// of 4 leads to a request for 6 bytes at 104.
		const ssize_t ret = ::pread(_fork_ref, static_cast<char*>(data_ptr) + done, size_t(length - done), off_t(_pos + done));
		if (ret < 0)
		{
			// A call interrupted by a signal is simply repeated.
			if (errno != EINTR)
			{
				err = last_err();
			}
		}
		else if (ret == 0)
		{
			// Bytes read before the end are already in the caller's buffer, yet the position stays
			// where it was.
			err = ERR_EOF;
		}
		else
		{
			done += long(ret);
		}
	}
	if (err != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MacFile::read : FSReadFork failed with error %1%", err);
		return Error_READ;
	}
	_pos += done;
	return Error_OK;
}

MacFile::Error MacFile::write(void const* data_ptr, long length)
{
	if (_open_mode != OpenMode_WRITE && _open_mode != OpenMode_READ_WRITE)
	{
		return Error_WRONG_MODE;
	}
	int err = (length < 0) ? int(brn::sys::OsErr::Code_PARAM) : 0;
	long done = 0;
	while (err == 0 && done < length)
	{
		const ssize_t ret = ::pwrite(_fork_ref, static_cast<char const*>(data_ptr) + done, size_t(length - done), off_t(_pos + done));
		if (ret < 0)
		{
			if (errno != EINTR)
			{
				err = last_err();
			}
		}
		else if (ret == 0)
		{
			// No progress and no error: leaving the loop avoids spinning, and the caller gets
			// Error_INCOMPLETE with the position moved by the bytes written.
			break;
		}
		else
		{
			done += long(ret);
		}
	}
	if (err != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MacFile::write : FSWriteFork failed with error %1%", err);
		// The cut is at _pos, not at _pos + done, so the part already written by this call goes
		// too.
		if (::ftruncate(_fork_ref, off_t(_pos)) != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "MacFile::write : FSSetForkSize failed with error %1%", last_err());
			return Error_WRITE_RESIZE;
		}
		return Error_WRITE;
	}
	_pos += done;
	return (done < length) ? Error_INCOMPLETE : Error_OK;
}

}  // namespace sys
