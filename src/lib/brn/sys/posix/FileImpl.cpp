/*
 * Opens, reads, writes, measures and closes one file through a stdio stream laid over a
 * descriptor. open() checks the flags, gets a descriptor from open_locked(), wraps it with
 * fdopen() and stores the stream last, so a failed open leaves the object closed. The other
 * operations return an error while the stream is null. Results are 0 or a File::Err_ code; some
 * failures of open, write and close also keep errno in _sys_err.
 */
#include "brn/sys/posix/FileImpl.h"

#include "brn/sys/File.h"
#include "brn/zlog/LogMsg.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brn::sys
{

namespace
{

typedef zlog::Debugger Dbg;

}  // namespace

FileImpl::~FileImpl()
{
	// close() logs an error on a null stream, hence the test. Its result is dropped here: a caller
	// that must know whether the last buffered bytes were written calls close() itself.
	if (_stream_ptr != nullptr)
	{
		close();
	}
}

int FileImpl::open(char const* path, long flags)
{
	const int check_ret = check_flags(flags);
	if (_stream_ptr != nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "self already opened");
		return File::Err_OPEN;
	}
	if (check_ret != 0)
	{
		return check_ret;
	}
	if (path == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "No path given");
		return File::Err_OPEN;
	}

	const bool write_flag = (flags & File::Flag_WRITE) != 0;
	const bool create_flag = (flags & File::Flag_CREATE) != 0;
	const bool erase_flag = (flags & File::Flag_ERASE) != 0;

	::umask(022);

	// O_NOFOLLOW refuses a link as the last path component, and O_NONBLOCK keeps the open of a
	// pipe from waiting for its other end.
	int os_flags = (write_flag ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
	int fd = -1;
	// Kept apart because the second attempt overwrites errno. Creation failing with ENOSPC, then
	// ENOENT from the plain open, reports ENOSPC; EEXIST followed by EACCES reports EACCES.
	int create_err = 0;
	if (create_flag)
	{
		fd = open_locked(path, os_flags | O_CREAT | O_EXCL, erase_flag);
		create_err = (fd < 0) ? errno : 0;
	}
	if (fd < 0)
	{
		fd = open_locked(path, os_flags, erase_flag);
	}
	if (fd < 0)
	{
		// A file that could not be made is missing too: why it could not be
		// made (a full disk) is what tells.
		const int err = (errno == ENOENT && create_err != 0 && create_err != EEXIST) ? create_err : errno;
		_sys_err = err;
		BRN_ZLOG(
			Dbg::Level_ERROR,
			"::open () failed. File : %1%. errno : %2% - %3% open flags : %4X%",
			path, err, std::strerror(err), os_flags
		);
		return File::Err_OPEN;
	}

	// "r+" neither creates nor truncates: both were settled in open_locked(), the erasing under
	// the lock.
	char const* mode = write_flag ? "r+" : "r";
	std::FILE* stream_ptr = ::fdopen(fd, mode);
	if (stream_ptr == nullptr)
	{
		const int err = errno;
		::close(fd);
		BRN_ZLOG(
			Dbg::Level_ERROR,
			"::fopen () failed. File : %1%. errno : %2% - %3% open flags : %4%",
			path, err, std::strerror(err), mode
		);
		return File::Err_OPEN;
	}

	_stream_ptr = stream_ptr;
	_path = path;
	_flags = write_flag ? (flags | File::Flag_READ) : flags;
	return 0;
}

int FileImpl::read(unsigned char* buf_ptr, long nbr_bytes)
{
	if (_stream_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "File is not opened");
		return File::Err_NOT_OPEN;
	}
	if (nbr_bytes < 0 || (buf_ptr == nullptr && nbr_bytes > 0))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "read(): invalid request of %1% bytes for file \"%2%\".", nbr_bytes, _path.c_str());
		return File::Err_READ;
	}
	// A request for 0 bytes gives 0 >= 0 and succeeds, even with a null buffer.
	const size_t nbr_read = std::fread(buf_ptr, 1, size_t(nbr_bytes), _stream_ptr);
	if (nbr_read >= size_t(nbr_bytes))
	{
		return 0;
	}
	if (std::feof(_stream_ptr) != 0)
	{
		BRN_ZLOG(
			Dbg::Level_ERROR,
			"read(): Attempt to read file \"%1%\" past its end. Requested %2% bytes, read %3%.",
			_path.c_str(), nbr_bytes, long(nbr_read)
		);
		return File::Err_READ_PAST_END;
	}
	BRN_ZLOG(Dbg::Level_ERROR, "::fread failed for file \"%1%\".", _path.c_str());
	return File::Err_READ;
}

int FileImpl::write(unsigned char const* buf_ptr, long nbr_bytes)
{
	if (_stream_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "File is not opened");
		return File::Err_NOT_OPEN;
	}
	if (nbr_bytes < 0 || (buf_ptr == nullptr && nbr_bytes > 0))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "write(): invalid request of %1% bytes for file \"%2%\".", nbr_bytes, _path.c_str());
		return File::Err_WRITE;
	}
	const size_t nbr_written = std::fwrite(buf_ptr, 1, size_t(nbr_bytes), _stream_ptr);
	// Success means that stdio took the bytes. A full disk may show only at the flush in
	// get_length() or in close().
	if (nbr_written >= size_t(nbr_bytes))
	{
		return 0;
	}
	_sys_err = errno;
	BRN_ZLOG(Dbg::Level_ERROR, "::fwrite failed for file \"%1%\".", _path.c_str());
	return File::Err_WRITE;
}

int FileImpl::get_length(long long& length) const
{
	if (_stream_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "File is not opened");
		return File::Err_NOT_OPEN;
	}
	// fstat() does not see bytes still in the stdio buffer: 10 bytes just written to an empty file
	// could count as 0. A failed flush only warns.
	if ((_flags & File::Flag_WRITE) != 0 && std::fflush(_stream_ptr) != 0)
	{
		const int err = errno;
		BRN_ZLOG(
			Dbg::Level_WARNING,
			"::fflush failed [errno = %2% - %3%] File: \"%1%\". Length might not be accurate",
			_path.c_str(), err, std::strerror(err)
		);
	}
	struct stat st {};
	if (::fstat(::fileno(_stream_ptr), &st) != 0)
	{
		const int err = errno;
		BRN_ZLOG(
			Dbg::Level_ERROR,
			"::fstat64 failed [errno = %2% - %3%] File \"%1%\".",
			_path.c_str(), err, std::strerror(err)
		);
		return File::Err_STAT;
	}
	length = static_cast<long long>(st.st_size);
	return 0;
}

int FileImpl::close()
{
	if (_stream_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "fails: self is not opened");
		return File::Err_CLOSE;
	}
	std::FILE* stream_ptr = _stream_ptr;
	// Cleared before fclose(), which ends the stream even when it fails; a second close() must not
	// reach it.
	_stream_ptr = nullptr;
	if (std::fclose(stream_ptr) != 0)
	{
		const int err = errno;
		_sys_err = err;
		BRN_ZLOG(
			Dbg::Level_ERROR,
			"::fclose () failed. with errno : %2% - %3% File : %1% ",
			_path.c_str(), err, std::strerror(err)
		);
		return File::Err_CLOSE;
	}
	return 0;
}

// Every refusal is logged, so a caller sees all that is wrong with its flags.
int FileImpl::check_flags(long flags)
{
	int ret_val = 0;
	if ((flags & File::Flag_WRITE) == 0)
	{
		if ((flags & File::Flag_READ) == 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "Cannot open with no read and no write permission");
			ret_val = File::Err_OPEN;
		}
		if ((flags & (File::Flag_CREATE | File::Flag_ERASE)) != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "We forbid opening a file with create or erase flags if no write flag.");
			ret_val = File::Err_OPEN;
		}
	}
	return ret_val;
}

// The descriptor, or -1 with errno set. A writer locks before it erases, so a
// file that another open file holds is refused with its content intact.
int FileImpl::open_locked(char const* path, int os_flags, bool erase_flag)
{
	const int fd = ::open(path, os_flags, 0600);
	if (fd < 0)
	{
		return -1;
	}
	if ((os_flags & O_ACCMODE) != O_RDONLY)
	{
		// The lock is advisory and LOCK_NB fails at once instead of waiting. It lasts until the
		// descriptor is closed, so it covers the stream's whole life.
		if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (erase_flag && ::ftruncate(fd, 0) != 0))
		{
			const int err = errno;
			::close(fd);
			// close() may change errno, and the caller reports the first failure.
			errno = err;
			return -1;
		}
	}
	return fd;
}

}  // namespace brn::sys
