/*
 * Carries a file over to another file system for Elevox, which comes here once rename has answered
 * EXDEV. The source is opened once, and the checks, the copy and the mode all use that descriptor,
 * so a name swapped meanwhile cannot change what is copied. Any failure up to the final rename
 * returns -1 with the destination untouched; after it the answer is 0, even when the source stays.
 */
#include "elevox/CrossMove.h"

#include "elevox/Asker.h"
#include "brn/sys/posix/ParentFolder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace elevox
{

namespace
{

constexpr size_t COPY_LEN = 64 * 1024;
constexpr int NBR_NAME_TRIES = 16;
// A temporary name stays within NAME_MAX whatever the destination's length.
constexpr size_t MAX_BASE_LEN = 200;

class FdCloser
{
public:
	explicit FdCloser(int fd) noexcept : _fd(fd) {}
	~FdCloser() { if (_fd >= 0) { ::close(_fd); } }
	FdCloser(FdCloser const&) = delete;
	FdCloser& operator=(FdCloser const&) = delete;
	int get() const noexcept { return _fd; }
private:
	int _fd;
};

}  // namespace

int CrossMove::run(ParentFolder const& to, ParentFolder const& from) noexcept
{
	const int from_dir = from.get_fd();
	const int to_dir = to.get_fd();
	char const* const from_name = from.get_name();
	char const* const to_name = to.get_name();
	// O_NONBLOCK keeps a FIFO under this name from blocking the open before S_ISREG can turn it
	// down.
	const FdCloser src(::openat(from_dir, from_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
	struct stat st {};
	if (src.get() < 0 || ::fstat(src.get(), &st) != 0 || ! S_ISREG(st.st_mode) || ! is_movable(st))
	{
		return -1;
	}
	char tmp_name [NAME_MAX + 1] = {};
	bool ok_flag = false;
	{
		const FdCloser dst(make_temp(to_dir, to_name, tmp_name, sizeof(tmp_name)));
		if (dst.get() < 0)
		{
			return -1;
		}
		// The temporary file stays 0600 until its content is complete; masking with 0777 then
		// drops set-user-ID, set-group-ID and sticky bits.
		ok_flag = copy_into(dst.get(), src.get()) == 0
			&& ::fchmod(dst.get(), st.st_mode & 0777) == 0
			&& ::fsync(dst.get()) == 0;
	}
	// The whole new file is on the disk before it takes the name.
	if (! ok_flag || ::renameat(to_dir, tmp_name, to_dir, to_name) != 0)
	{
		::unlinkat(to_dir, tmp_name, 0);
		return -1;
	}
	{
		// A sync needs the folder open itself, not the handle of the walk.
		const FdCloser to_list(::openat(to_dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
		if (to_list.get() >= 0)
		{
			::fsync(to_list.get());
		}
	}
	// The source goes only while its name still holds the file copied.
	struct stat now_st {};
	if (::fstatat(from_dir, from_name, &now_st, AT_SYMLINK_NOFOLLOW) == 0
	&&  now_st.st_dev == st.st_dev && now_st.st_ino == st.st_ino)
	{
		::unlinkat(from_dir, from_name, 0);
	}
	return 0;
}

bool CrossMove::is_movable(struct stat const& st) noexcept
{
	// Folders go first because their link count is normally above 1, which the next test would
	// refuse.
	if (S_ISDIR(st.st_mode))
	{
		return true;
	}
	if (st.st_nlink != 1)
	{
		return false;
	}
	uid_t asker = 0;
	const Asker::State state = Asker::find(asker);
	return state == Asker::State_NONE || (state == Asker::State_KNOWN && asker == st.st_uid);
}

int CrossMove::copy_into(int dst_fd, int src_fd) noexcept
{
	// Static, so 64 KiB stay off the stack, but two copies must not run at once.
	static char buf [COPY_LEN];
	for (;;)
	{
		const ssize_t len = ::read(src_fd, buf, sizeof(buf));
		if (len == 0)
		{
			return 0;
		}
		if (len < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return -1;
		}
		// A write may take less than asked: with 65536 bytes read and 40000 written, the next pass
		// writes 25536 from offset 40000.
		for (ssize_t pos = 0; pos < len; )
		{
			const ssize_t done = ::write(dst_fd, buf + pos, size_t(len - pos));
			if (done < 0 && errno == EINTR)
			{
				continue;
			}
			if (done <= 0)
			{
				return -1;
			}
			pos += done;
		}
	}
}

int CrossMove::make_temp(int dir_fd, char const* name, char* tmp_name, unsigned long tmp_len) noexcept
{
	for (int k = 0; k < NBR_NAME_TRIES; ++k)
	{
		unsigned long long rnd = 0;
		if (::getrandom(&rnd, sizeof(rnd), 0) != ssize_t(sizeof(rnd)))
		{
			return -1;
		}
		// At most 1 + 200 + 8 + 16 = 225 characters, within NAME_MAX.
		const int len = std::snprintf(tmp_name, tmp_len, ".%.*s.elevox-%016llx", int(MAX_BASE_LEN), name, rnd);
		if (len < 0 || size_t(len) >= tmp_len)
		{
			return -1;
		}
		const int fd = ::openat(dir_fd, tmp_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
		// Only a name already taken is worth another random number; other errors would repeat.
		if (fd >= 0 || errno != EEXIST)
		{
			return fd;
		}
	}
	return -1;
}

}  // namespace elevox
