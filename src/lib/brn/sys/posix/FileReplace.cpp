#include "brn/sys/FileReplace.h"

#include "brn/sys/posix/FdCloser.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brn::sys
{

namespace
{

// As many links as the system itself follows in one path.
constexpr int MAX_LINK_DEPTH = 40;

std::string folder_of(std::string const& path)
{
	const auto pos = path.rfind('/');
	return (pos == std::string::npos) ? std::string(".") : (pos == 0) ? std::string("/") : path.substr(0, pos);
}

std::string name_of(std::string const& path)
{
	const auto pos = path.rfind('/');
	return (pos == std::string::npos) ? path : path.substr(pos + 1);
}

bool read_link(std::string const& path, std::string& dest)
{
	std::vector<char> buf(256);
	for (;;)
	{
		const ssize_t len = ::readlink(path.c_str(), buf.data(), buf.size());
		if (len < 0)
		{
			return false;
		}
		if (size_t(len) < buf.size())
		{
			dest.assign(buf.data(), size_t(len));
			return true;
		}
		buf.resize(buf.size() * 2);
	}
}

// The file that a save to this path means: a link stands for the file it
// names, which a save writes (creating it when the link dangles) while the
// link stays. Empty for a chain of links that never ends.
std::string resolve_links(std::string const& path)
{
	std::string cur = path;
	for (int depth = 0; depth <= MAX_LINK_DEPTH; ++depth)
	{
		struct stat st {};
		std::string dest;
		if (::lstat(cur.c_str(), &st) != 0 || ! S_ISLNK(st.st_mode) || ! read_link(cur, dest) || dest.empty())
		{
			return cur;
		}
		// A relative link is read from the folder that holds it.
		cur = (dest [0] == '/') ? dest : folder_of(cur) + "/" + dest;
	}
	return std::string();
}

// The pid of a temporary name of this target ("<name>.tmp<pid>_<n>"), or 0
// when the name is not one.
pid_t parse_tmp_pid(char const* entry_0, std::string const& prefix)
{
	const std::string entry = entry_0;
	if (entry.compare(0, prefix.size(), prefix) != 0)
	{
		return 0;
	}
	size_t pos = prefix.size();
	long pid = 0;
	size_t nbr_digits = 0;
	for (; pos < entry.size() && entry [pos] >= '0' && entry [pos] <= '9'; ++pos, ++nbr_digits)
	{
		pid = pid * 10 + (entry [pos] - '0');
		if (pid > INT_MAX)
		{
			return 0;
		}
	}
	if (nbr_digits == 0 || pos >= entry.size() || entry [pos] != '_')
	{
		return 0;
	}
	++pos;
	const size_t counter_beg = pos;
	while (pos < entry.size() && entry [pos] >= '0' && entry [pos] <= '9')
	{
		++pos;
	}
	return (pos == counter_beg || pos != entry.size()) ? 0 : pid_t(pid);
}

// A save killed between its temporary file and the rename leaves that file
// for good: the next save of the same target removes the ones whose process
// is gone. A process of another user, or one still running, keeps its own.
void remove_leftovers(std::string const& target_path)
{
	const std::string prefix = name_of(target_path) + ".tmp";
	const int dir_fd = ::open(folder_of(target_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (dir_fd < 0)
	{
		return;
	}
	DIR* const dir_ptr = ::fdopendir(dir_fd);
	if (dir_ptr == nullptr)
	{
		::close(dir_fd);
		return;
	}
	const pid_t own_pid = ::getpid();
	std::vector<std::string> gone_list;
	while (dirent const* ent_ptr = ::readdir(dir_ptr))
	{
		const pid_t pid = parse_tmp_pid(ent_ptr->d_name, prefix);
		if (pid <= 0 || pid == own_pid || ::kill(pid, 0) == 0 || errno != ESRCH)
		{
			continue;
		}
		struct stat st {};
		if (::fstatat(dir_fd, ent_ptr->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
		{
			gone_list.push_back(ent_ptr->d_name);
		}
	}
	for (auto const& name : gone_list)
	{
		::unlinkat(dir_fd, name.c_str(), 0);
	}
	::closedir(dir_ptr);
}

// The new file takes the place of the old one as the user set it up: its
// mode, and its owner where this process may give it (as root, or for the
// group of a file the caller owns). Special bits only follow their owner.
int keep_mode_and_owner(int fd, struct stat const& old_st)
{
	const uid_t euid = ::geteuid();
	if (euid == 0 || old_st.st_uid == euid)
	{
		if (::fchown(fd, old_st.st_uid, old_st.st_gid) != 0)
		{
			// A group the caller is no member of: the file keeps the
			// caller's, and the mode below loses its set-group bit.
		}
	}
	struct stat new_st {};
	if (::fstat(fd, &new_st) != 0)
	{
		return errno;
	}
	mode_t mode = old_st.st_mode & 07777;
	if (new_st.st_uid != old_st.st_uid)
	{
		mode &= ~mode_t(S_ISUID | S_ISGID);
	}
	else if (new_st.st_gid != old_st.st_gid)
	{
		mode &= ~mode_t(S_ISGID);
	}
	return (::fchmod(fd, mode) == 0) ? 0 : errno;
}

// The rename reaches the disk with the folder's own entries.
void sync_folder(std::string const& path)
{
	const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd >= 0)
	{
		::fsync(fd);
		::close(fd);
	}
}

}  // namespace

FileReplace::FileReplace(std::string const& target_path)
:	_target_path(resolve_links(target_path))
{
	// A link chain that never ends is written "in place", through the
	// original path: opening it fails, and the save reports it.
	if (_target_path.empty())
	{
		_target_path = target_path;
		_tmp_path = target_path;
		_in_place_flag = true;
		return;
	}
	// A device, pipe or socket is written in place: a rename over it would
	// put a plain file where the special one was (/dev/null for a root user).
	struct stat st {};
	if (::stat(_target_path.c_str(), &st) == 0 && ! S_ISREG(st.st_mode) && ! S_ISDIR(st.st_mode))
	{
		_tmp_path = _target_path;
		_in_place_flag = true;
		return;
	}
	remove_leftovers(_target_path);
	static std::atomic<unsigned int> counter { 0 };
	_tmp_path = _target_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
	// A file left by a crashed run of the same pid would keep its old tail.
	::unlink(_tmp_path.c_str());
}

FileReplace::~FileReplace()
{
	if (!_committed_flag && !_in_place_flag)
	{
		::unlink(_tmp_path.c_str());
	}
}

std::string FileReplace::get_tmp_name() const
{
	return name_of(_tmp_path);
}

int FileReplace::commit()
{
	if (_in_place_flag)
	{
		_committed_flag = true;
		return 0;
	}
	const int fd = ::open(_tmp_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
	{
		return errno;
	}
	FdCloser closer(fd);
	struct stat old_st {};
	if (::stat(_target_path.c_str(), &old_st) == 0 && S_ISREG(old_st.st_mode))
	{
		const int err = keep_mode_and_owner(fd, old_st);
		if (err != 0)
		{
			return err;
		}
	}
	// The content is on the disk before its name is: a crash right after
	// the rename finds the new file whole, never an empty one.
	if (::fsync(fd) != 0)
	{
		return errno;
	}
	if (std::rename(_tmp_path.c_str(), _target_path.c_str()) != 0)
	{
		return errno;
	}
	_committed_flag = true;
	sync_folder(_target_path);
	return 0;
}

}  // namespace brn::sys
