#include "brn/pinst/posix/PrivilegedOpImpl.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/posix/HelperSession.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/Guid.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/sys/posix/FdCloser.h"
#include "brn/sys/posix/HeldFolder.h"
#include "brn/util/FileOp.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;

constexpr char TOOL_NAME[] = "elevox";
// What elevox answers when started without an operation.
constexpr int TOOL_REFUSAL = 255;
constexpr size_t COPY_LEN = 256 * 1024;

// Set once by main, before the other threads start; -1 until then.
int kept_user_mask = -1;

int errno_of(int ret)
{
	return (ret == 0) ? 0 : errno;
}

// The folder part of a path, with its delimiter; empty for a bare name.
std::string folder_of(std::string const& path)
{
	std::string dir;
	std::string name;
	util::FileOp::split_path_fname(dir, name, path);
	return dir;
}

std::string name_of(std::string const& path)
{
	std::string dir;
	std::string name;
	util::FileOp::split_path_fname(dir, name, path);
	return name;
}

std::string new_guid_text()
{
	sys::Guid guid;
	guid.generate();
	return guid.to_string(false, false);
}

// The Trash's info records name the item as a URL path: bytes outside the
// unreserved set are %-escaped.
std::string escape_path(std::string const& path)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string res;
	for (unsigned char c : path)
	{
		const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
		if (plain)
		{
			res += char(c);
		}
		else
		{
			res += '%';
			res += hex[c >> 4];
			res += hex[c & 15];
		}
	}
	return res;
}

// The owner of the folder HOME names, when it is a folder and not root's.
uid_t find_home_user()
{
	sys::HeldFolder home;
	return (home.open(std::getenv("HOME")) && home.use_stat().st_uid != 0) ? home.use_stat().st_uid : sys::ParentFolder::NO_USER;
}

}  // namespace

int PrivilegedOpImpl::Place::open(std::string const& path)
{
	if (geteuid() != 0)
	{
		_path = path;
		return 0;
	}
	const uid_t user = is_in_home(path) ? find_home_user() : sys::ParentFolder::NO_USER;
	return (_parent.open(path.c_str(), user) == 0) ? 0 : errno;
}

int PrivilegedOpImpl::Place::get_fd() const
{
	return (_parent.get_fd() >= 0) ? _parent.get_fd() : AT_FDCWD;
}

char const* PrivilegedOpImpl::Place::get_name() const
{
	return (_parent.get_fd() >= 0) ? _parent.get_name() : _path.c_str();
}

int PrivilegedOpImpl::SpawnLauncher::do_start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid)
{
	if (argv.empty())
	{
		return EINVAL;
	}
	std::vector<char*> arg_arr;
	for (std::string const& arg : argv)
	{
		arg_arr.push_back(const_cast<char*>(arg.c_str()));
	}
	arg_arr.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, channel_fd, 0);
	posix_spawn_file_actions_adddup2(&actions, channel_fd, 1);
	const int ret = posix_spawn(&pid, arg_arr [0], &actions, nullptr, arg_arr.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	return ret;
}

int PrivilegedOpImpl::SpawnLauncher::do_wait(pid_t pid, int& wait_status)
{
	// Exactly the child started here, whatever else the process runs.
	for (;;)
	{
		if (waitpid(pid, &wait_status, 0) == pid)
		{
			return 0;
		}
		if (errno != EINTR)
		{
			return errno;
		}
	}
}

PrivilegedOpImpl::PrivilegedOpImpl(Engine& engine, std::shared_ptr<ProcessLauncher> launcher_sptr, std::string const& pkexec_path)
:	_engine(engine)
,	_launcher_sptr(launcher_sptr ? std::move(launcher_sptr) : std::make_shared<SpawnLauncher>())
,	_pkexec_path(pkexec_path)
,	_user_mask((kept_user_mask >= 0) ? mode_t(kept_user_mask) : get_user_mask())
{
}

// The session ends with its channel: elevox sees the end of its requests.
PrivilegedOpImpl::~PrivilegedOpImpl() = default;

int PrivilegedOpImpl::authorize()
{
	// pkexec asks for the password itself, when the tool starts: here only
	// whether elevation is possible at all.
	if (geteuid() == 0)
	{
		_authorized_flag = true;
		return 0;
	}
	const std::string pkexec = find_program(_pkexec_path);
	if (access(pkexec.c_str(), X_OK) == 0)
	{
		_pkexec_path = pkexec;
		_authorized_flag = true;
		return 0;
	}
	const int err = errno;
	BRN_ZLOG(Dbg::Level_ERROR, "Authorization failed: %1% is not available (error %2%)", _pkexec_path.c_str(), err);
	return Status_NO_PKEXEC;
}

bool PrivilegedOpImpl::is_rights_failure(int code)
{
	return code == Status_DISMISSED || code == Status_REFUSED || code == Status_NO_PKEXEC || code == Status_HELPER_BROKEN;
}

void PrivilegedOpImpl::note_refusal(int err, std::string const& path, bool rights_flag)
{
	_refusal._err = err;
	_refusal._path = path;
	_refusal._rights_flag = rights_flag;
}

bool PrivilegedOpImpl::can_ask_rights() const
{
	return geteuid() == 0 || access(find_program(_pkexec_path).c_str(), X_OK) == 0;
}

std::string PrivilegedOpImpl::find_program(std::string const& name)
{
	if (name.empty() || name.find('/') != std::string::npos)
	{
		return name;
	}
	char const* const path_0 = std::getenv("PATH");
	const std::string path = (path_0 != nullptr && *path_0 != '\0') ? path_0 : "/usr/bin:/bin";
	size_t start = 0;
	while (start <= path.size())
	{
		const size_t end = std::min(path.find(':', start), path.size());
		const std::string dir = path.substr(start, end - start);
		// Only absolute folders: a relative one would depend on where the
		// installer happens to be started.
		if (! dir.empty() && dir [0] == '/')
		{
			const std::string candidate = dir + "/" + name;
			struct stat st {};
			if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
			{
				return candidate;
			}
		}
		start = end + 1;
	}
	return name;
}

std::string PrivilegedOpImpl::make_tool_path() const
{
	std::string const& base = _engine.use_loader().get_base_path();
	return base.empty() ? base : base + TOOL_NAME;
}

int PrivilegedOpImpl::exec_auth(std::string const& command, std::vector<std::string> const& operands)
{
	if (_refused_status != 0)
	{
		return _refused_status;
	}
	if (! _authorized_flag)
	{
		const int status = _engine.req_authorize();
		if (status != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "req_authorize failed with error %1%", status);
			return status;
		}
	}
	if (_helper_end_status != 0)
	{
		return _helper_end_status;
	}
	if (! _helper_uptr)
	{
		const int ret = start_helper();
		if (ret != 0)
		{
			return ret;
		}
	}
	std::vector<std::string> fields { command };
	fields.insert(fields.end(), operands.begin(), operands.end());
	int status = 0;
	if (! _helper_uptr->call(fields, status))
	{
		return conclude_helper(command);
	}
	BRN_ZLOG(Dbg::Level_INFO, "elevox returned status %1%", status);
	return status;
}

int PrivilegedOpImpl::probe_tool(std::string const& tool_path)
{
	const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
	SpawnLauncher spawn;
	pid_t pid = -1;
	const int err = (null_fd < 0) ? errno : spawn.start({ tool_path }, null_fd, pid);
	if (null_fd >= 0)
	{
		::close(null_fd);
	}
	int wait_status = 0;
	if (err != 0)
	{
		std::string why = std::strerror(err);
		why [0] = char(std::tolower(static_cast<unsigned char>(why [0])));
		_helper_fault = std::string("the installer's copy of ") + TOOL_NAME + ": " + why;
	}
	else if (spawn.wait(pid, wait_status) != 0 || WIFSIGNALED(wait_status))
	{
		_helper_fault = std::string("the installer's copy of ") + TOOL_NAME + " crashed at its start";
	}
	else if (! WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != TOOL_REFUSAL)
	{
		_helper_fault = std::string("the installer's copy of ") + TOOL_NAME + " does not answer as it should";
	}
	else
	{
		return 0;
	}
	BRN_ZLOG(Dbg::Level_ERROR, "%1% cannot run: %2%", tool_path.c_str(), _helper_fault.c_str());
	return Status_HELPER_BROKEN;
}

int PrivilegedOpImpl::start_helper()
{
	const std::string tool_path = make_tool_path();
	if (tool_path.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Resources folder not found");
		return -1;
	}
	// Once found broken, it stays so for the run: asking again changes nothing.
	const int probe_ret = probe_tool(tool_path);
	if (probe_ret != 0)
	{
		_helper_end_status = probe_ret;
		return probe_ret;
	}
	std::vector<std::string> argv;
	if (geteuid() != 0)
	{
		argv.push_back(_pkexec_path);
	}
	argv.push_back(tool_path);
	argv.push_back("session");
	// What elevox makes in the user's home goes to the home's owner.
	char const* const home_0 = std::getenv("HOME");
	if (home_0 != nullptr && *home_0 == '/')
	{
		argv.push_back(home_0);
	}
	auto helper_uptr = std::make_unique<HelperSession>(*_launcher_sptr);
	const int err = helper_uptr->start(argv);
	if (err != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Starting %1% failed with error %2%", tool_path.c_str(), err);
		return err;
	}
	BRN_ZLOG(Dbg::Level_INFO, "elevox runs for the rest of the install");
	_helper_uptr = std::move(helper_uptr);
	return 0;
}

int PrivilegedOpImpl::conclude_helper(std::string const& command)
{
	int wait_status = 0;
	const int err = _helper_uptr->end(wait_status);
	if (err != 0 || ! WIFEXITED(wait_status))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "priv for %1% did not exit normally", command.c_str());
		_helper_end_status = -1;
		return -1;
	}
	const int status = WEXITSTATUS(wait_status);
	if (geteuid() != 0 && (status == Status_DISMISSED || status == Status_REFUSED))
	{
		// One refusal is the user's answer for the whole run: the password is
		// not asked again for every file.
		BRN_ZLOG(Dbg::Level_ERROR, "Authorization denied/canceled");
		_refused_status = status;
		return status;
	}
	BRN_ZLOG(Dbg::Level_ERROR, "elevox ended with status %1% before it answered %2%", status, command.c_str());
	_helper_end_status = (status != 0) ? status : -1;
	return _helper_end_status;
}

void PrivilegedOpImpl::give_to_home_owner(std::string const& path)
{
	if (geteuid() != 0 || ! is_in_home(path))
	{
		return;
	}
	char const* const home_0 = std::getenv("HOME");
	sys::HeldFolder home;
	if (! home.open(home_0) || home.use_stat().st_uid == 0)
	{
		return;
	}
	// The way down and the item are reached from the home held open, never
	// by the path again: the home's owner may swap a folder for a link.
	char name [NAME_MAX + 1];
	const sys::FdCloser dir(home.open_parent(path.c_str(), name));
	const sys::FdCloser item((dir._fd < 0) ? -1 : ::openat(dir._fd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
	struct stat st {};
	if (item._fd < 0 || ::fstat(item._fd, &st) != 0)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "%1% stays root's: it is gone, or the way to it from %2% holds a link or another file system", path.c_str(), home_0);
		return;
	}
	// A file with other names may be someone else's.
	const bool kind_flag = S_ISDIR(st.st_mode) || ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && st.st_nlink == 1);
	if (! kind_flag || st.st_dev != home.use_stat().st_dev)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "%1% stays root's: it has other names, is no file, folder or link, or lies on another file system than %2%", path.c_str(), home_0);
		return;
	}
	if (::fchownat(item._fd, "", home.use_stat().st_uid, home.use_stat().st_gid, AT_EMPTY_PATH) != 0)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "%1% stays root's (error %2%)", path.c_str(), errno);
	}
}

int PrivilegedOpImpl::open_home_owners_file(std::string const& path, mode_t mode)
{
	sys::HeldFolder home;
	if (geteuid() != 0 || ! is_in_home(path) || ! home.open(std::getenv("HOME")) || home.use_stat().st_uid == 0)
	{
		return -EPERM;
	}
	Place place;
	const int ret = place.open(path);
	if (ret != 0)
	{
		return -ret;
	}
	// Not blocking: a pipe in the file's place must not hold the run.
	sys::FdCloser file(::openat(place.get_fd(), place.get_name(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
	if (file._fd < 0)
	{
		return -errno;
	}
	// Emptied only once known to be no one else's file under another name.
	struct stat st {};
	if (::fstat(file._fd, &st) != 0 || ! S_ISREG(st.st_mode) || st.st_nlink != 1)
	{
		return -EPERM;
	}
	if (::ftruncate(file._fd, 0) != 0
		|| ::fchown(file._fd, home.use_stat().st_uid, home.use_stat().st_gid) != 0
		|| ::fcntl(file._fd, F_SETFL, ::fcntl(file._fd, F_GETFL) & ~O_NONBLOCK) != 0)
	{
		return -errno;
	}
	return file.release();
}

int PrivilegedOpImpl::make_folder(std::string const& path, mode_t mode)
{
	Place place;
	const int ret = place.open(path);
	return (ret != 0) ? ret : errno_of(::mkdirat(place.get_fd(), place.get_name(), mode));
}

// A file or an empty folder, as remove does; a link goes as a link.
int PrivilegedOpImpl::remove_item(std::string const& path)
{
	Place place;
	const int ret = place.open(path);
	if (ret != 0)
	{
		return ret;
	}
	if (::unlinkat(place.get_fd(), place.get_name(), 0) == 0)
	{
		return 0;
	}
	return (errno == EISDIR) ? errno_of(::unlinkat(place.get_fd(), place.get_name(), AT_REMOVEDIR)) : errno;
}

int PrivilegedOpImpl::mkdir(std::string const& path)
{
	int ret = make_folder(path, Mode_DIRECTORY);
	if (ret == 0)
	{
		give_to_home_owner(path);
	}
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "mkdir perm failed, trying using elevated auth");
		note_refusal(ret, folder_of(path), false);
		ret = exec_auth("mkdir", { path });
	}
	if (ret == EEXIST)
	{
		return 0;
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "mkdir for %1% failed with error %2%", path.c_str(), ret);
		return ret;
	}
	ret = set_right_directory(path);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "set right for mkdir for %1% failed with error %2%", path.c_str(), ret);
	}
	return ret;
}

int PrivilegedOpImpl::remove(std::string const& path)
{
	int ret = remove_item(path);
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "remove perm failed, trying using elevated auth");
		note_refusal(ret, folder_of(path), false);
		ret = exec_auth("remove", { path });
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "remove for %1% failed with error %2%", path.c_str(), ret);
	}
	return ret;
}

int PrivilegedOpImpl::move(std::string const& to, std::string const& from)
{
	// rename replaces a file at the destination in one step: the old item
	// stays until the new one is in place.
	int ret = rename_or_copy(to, from);
	if (ret == 0)
	{
		give_to_home_owner(to);
	}
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "rename perm failed, trying using elevated auth");
		note_refusal(ret, folder_of(to), false);
		ret = exec_auth("move", { to, from });
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "rename from %1% to %2% failed with error %3%", from.c_str(), to.c_str(), ret);
	}
	return ret;
}

int PrivilegedOpImpl::exchange(std::string const& a, std::string const& b)
{
	Place a_place;
	Place b_place;
	int ret = a_place.open(a);
	ret = (ret != 0) ? ret : b_place.open(b);
	ret = (ret != 0) ? ret
		: errno_of(::renameat2(a_place.get_fd(), a_place.get_name(), b_place.get_fd(), b_place.get_name(), RENAME_EXCHANGE));
	if (ret == 0)
	{
		give_to_home_owner(a);
		give_to_home_owner(b);
	}
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "exchange perm failed, trying using elevated auth");
		note_refusal(ret, folder_of(b), false);
		ret = exec_auth("exchange", { a, b });
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "exchange of %1% and %2% failed with error %3%", a.c_str(), b.c_str(), ret);
	}
	return ret;
}

int PrivilegedOpImpl::rename_or_copy(std::string const& to, std::string const& from)
{
	Place to_place;
	Place from_place;
	const int ret = rename_at(to_place, from_place, to, from);
	if (ret != EXDEV)
	{
		return ret;
	}
	BRN_ZLOG(Dbg::Level_INFO, "%1% is on another file system than %2%: it is copied", from.c_str(), to.c_str());
	return copy_across(to_place, from_place);
}

int PrivilegedOpImpl::rename_in_place(std::string const& to, std::string const& from)
{
	Place to_place;
	Place from_place;
	return rename_at(to_place, from_place, to, from);
}

int PrivilegedOpImpl::rename_at(Place& to_place, Place& from_place, std::string const& to, std::string const& from)
{
	int ret = to_place.open(to);
	ret = (ret != 0) ? ret : from_place.open(from);
	return (ret != 0) ? ret
		: errno_of(::renameat(from_place.get_fd(), from_place.get_name(), to_place.get_fd(), to_place.get_name()));
}

// The copy is whole on the disk before it takes the destination's name, and
// the source goes only then.
int PrivilegedOpImpl::copy_across(Place const& to, Place const& from)
{
	const int src_fd = ::openat(from.get_fd(), from.get_name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	struct stat st {};
	if (src_fd < 0 || ::fstat(src_fd, &st) != 0 || ! S_ISREG(st.st_mode))
	{
		const int err = (src_fd < 0) ? errno : EXDEV;
		if (src_fd >= 0)
		{
			::close(src_fd);
		}
		return err;
	}
	const std::string tmp_path = folder_of(to.get_name()) + "." + name_of(to.get_name()) + "." + new_guid_text();
	const int dst_fd = ::openat(to.get_fd(), tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	int err = (dst_fd < 0) ? errno : 0;
	std::vector<char> buf((err == 0) ? COPY_LEN : 0);
	while (err == 0)
	{
		const ssize_t len = ::read(src_fd, buf.data(), buf.size());
		if (len <= 0)
		{
			err = (len < 0 && errno != EINTR) ? errno : 0;
			if (len == 0 || err != 0)
			{
				break;
			}
			continue;
		}
		for (ssize_t pos = 0; pos < len && err == 0; )
		{
			const ssize_t done = ::write(dst_fd, buf.data() + pos, size_t(len - pos));
			if (done > 0)
			{
				pos += done;
			}
			else if (done == 0 || errno != EINTR)
			{
				err = (done == 0) ? EIO : errno;
			}
		}
	}
	::close(src_fd);
	if (dst_fd >= 0)
	{
		if (err == 0 && (::fchmod(dst_fd, st.st_mode & 0777) != 0 || ::fsync(dst_fd) != 0))
		{
			err = errno;
		}
		if (::close(dst_fd) != 0 && err == 0)
		{
			err = errno;
		}
		if (err == 0 && ::renameat(to.get_fd(), tmp_path.c_str(), to.get_fd(), to.get_name()) != 0)
		{
			err = errno;
		}
		if (err != 0)
		{
			::unlinkat(to.get_fd(), tmp_path.c_str(), 0);
		}
	}
	if (err == 0)
	{
		::unlinkat(from.get_fd(), from.get_name(), 0);
	}
	return err;
}

void PrivilegedOpImpl::keep_user_mask()
{
	kept_user_mask = int(get_user_mask());
}

mode_t PrivilegedOpImpl::get_user_mask()
{
	// The kernel shows it; setting it to read it would race with the other
	// threads' new files.
	std::ifstream in("/proc/self/status");
	for (std::string line; std::getline(in, line); )
	{
		if (line.compare(0, 6, "Umask:") == 0)
		{
			return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
		}
	}
	return 022;
}

bool PrivilegedOpImpl::is_in_home(std::string const& path)
{
	char const* const home_0 = std::getenv("HOME");
	if (home_0 == nullptr || home_0 [0] != '/')
	{
		return false;
	}
	std::string home = home_0;
	while (home.size() > 1 && home.back() == '/')
	{
		home.pop_back();
	}
	return home != "/" && path.compare(0, home.size(), home) == 0 && path.size() > home.size() && path [home.size()] == '/';
}

bool PrivilegedOpImpl::is_in_users_home(std::string const& path)
{
	return geteuid() == 0 && is_in_home(path) && find_home_user() != sys::ParentFolder::NO_USER;
}

mode_t PrivilegedOpImpl::get_target_mode(std::string const& path, mode_t mode_full) const
{
	// Outside the home, an item is shared by every user of the computer:
	// others read it and none but its owner writes it, whatever the user's
	// mask lets the group do with the user's own files.
	return mode_full & ~(is_in_home(path) ? _user_mask : (_user_mask | 022));
}

int PrivilegedOpImpl::set_mode(std::string const& path, mode_t mode, bool folder_flag)
{
	Place place;
	const sys::FdCloser item((place.open(path) != 0) ? -1 : ::openat(place.get_fd(), place.get_name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
	struct stat st {};
	if (item._fd < 0 || ::fstat(item._fd, &st) != 0)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "The rights of %1% stay as they are: it cannot be reached (error %2%)", path.c_str(), errno);
		return -1;
	}
	// Run as root, a file with other names may be someone else's.
	const bool kind_flag = folder_flag ? S_ISDIR(st.st_mode)
		: (S_ISREG(st.st_mode) && (st.st_nlink == 1 || geteuid() != 0));
	if (! kind_flag)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "The rights of %1% stay as they are: it is not the %2% Setup put there", path.c_str(),
			folder_flag ? "folder" : "file of one name");
		return -1;
	}
	if ((st.st_mode & 0777) == mode)
	{
		return 0;
	}
	// The descriptor's own entry leads to the item checked, whatever the
	// path names by now.
	const std::string fd_path = "/proc/self/fd/" + std::to_string(item._fd);
	return errno_of(::chmod(fd_path.c_str(), mode));
}

int PrivilegedOpImpl::set_right(std::string const& path, mode_t mode_full, char const* name)
{
	int ret = set_mode(path, get_target_mode(path, mode_full), std::strcmp(name, "directory") == 0);
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "chmod (%1%) perm failed, trying using elevated auth", name);
		note_refusal(ret, path, true);
		ret = exec_auth("chmod", { path, name });
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "chmod (%1%) for %2% failed with error %3%", name, path.c_str(), ret);
	}
	return ret;
}

int PrivilegedOpImpl::set_right_resource(std::string const& path)
{
	return set_right(path, Mode_RESOURCE, "resource");
}

int PrivilegedOpImpl::set_right_executable(std::string const& path)
{
	return set_right(path, Mode_EXECUTABLE, "executable");
}

int PrivilegedOpImpl::set_right_directory(std::string const& path)
{
	return set_right(path, Mode_DIRECTORY, "directory");
}

std::string PrivilegedOpImpl::make_trash_name(std::string const& name)
{
	return name + new_guid_text();
}

void PrivilegedOpImpl::write_trash_info(std::string const& trash_path, std::string const& trash_name, std::string const& item_path)
{
	char date [32] = {};
	const std::time_t now = std::time(nullptr);
	std::tm tm_val {};
	localtime_r(&now, &tm_val);
	std::strftime(date, sizeof(date), "%Y-%m-%dT%H:%M:%S", &tm_val);
	const std::string info_path = trash_path + "/info/" + trash_name + ".trashinfo";
	const std::string text = "[Trash Info]\nPath=" + escape_path(item_path) + "\nDeletionDate=" + date + "\n";
	// A new file of its own: whatever stands under the name already, a link
	// above all, stays as it is.
	Place place;
	const sys::FdCloser out((place.open(info_path) != 0) ? -1
		: ::openat(place.get_fd(), place.get_name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
	size_t pos = 0;
	while (out._fd >= 0 && pos < text.size())
	{
		const ssize_t done = ::write(out._fd, text.data() + pos, text.size() - pos);
		if (done <= 0 && (done == 0 || errno != EINTR))
		{
			break;
		}
		pos += size_t(std::max(done, ssize_t(0)));
	}
	if (pos < text.size())
	{
		BRN_ZLOG(Dbg::Level_WARNING, "The Trash's record of %1% could not be written to %2% (error %3%)", item_path.c_str(), info_path.c_str(), errno);
	}
	give_to_home_owner(info_path);
}

int PrivilegedOpImpl::trash(std::string const& path)
{
	return trash(path, path);
}

std::string PrivilegedOpImpl::find_home_trash()
{
	sys::FileRefSPtr trash_ref = sys::FileRefFactory::from_folder_type(
		sys::FileRefFactory::Domain_USER, sys::FileRefFactory::FolderType_TRASH);
	try
	{
		return trash_ref ? util::FileOp::remove_terminal_delim(trash_ref->to_utf8_path()) : std::string();
	}
	catch (std::exception const&)
	{
		return std::string();
	}
}

std::string PrivilegedOpImpl::find_top_trash(std::string const& item_path, std::string& top_path)
{
	struct stat st {};
	if (::lstat(item_path.c_str(), &st) != 0)
	{
		return std::string();
	}
	// Up while the parent is on the same file system.
	top_path = item_path;
	for (;;)
	{
		const size_t pos = top_path.find_last_of('/');
		const std::string parent = (pos == 0 || pos == std::string::npos) ? std::string("/") : top_path.substr(0, pos);
		struct stat pst {};
		if (top_path == "/" || ::stat(parent.c_str(), &pst) != 0 || pst.st_dev != st.st_dev)
		{
			break;
		}
		top_path = parent;
	}
	const std::string trash_path = ((top_path == "/") ? std::string() : top_path) + "/.Trash-" + std::to_string(getuid());
	make_folder(trash_path, 0700);
	struct stat tst {};
	// Only a real folder of the user's own, never one reached by a link.
	if (::lstat(trash_path.c_str(), &tst) != 0 || ! S_ISDIR(tst.st_mode) || tst.st_uid != getuid())
	{
		return std::string();
	}
	return trash_path;
}

int PrivilegedOpImpl::trash(std::string const& path, std::string const& shown_path)
{
	std::string item_path = util::FileOp::remove_terminal_delim(path);
	std::string shown = util::FileOp::remove_terminal_delim(shown_path);
	if (sys::FilesystemSpec::use_instance().simplify_path(item_path) != 0 || item_path.empty()
	||  sys::FilesystemSpec::use_instance().simplify_path(shown) != 0 || shown.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "trash failed, bad path %1%", path.c_str());
		return -1;
	}
	for (std::string* p : { &item_path, &shown })
	{
		if (p->compare(0, 2, "//") == 0)
		{
			p->erase(0, 1);
		}
	}
	std::string trash_path = find_home_trash();
	if (trash_path.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "trash failed, no trash.");
		return -1;
	}
	if (make_folder(trash_path, 0700) == 0)
	{
		give_to_home_owner(trash_path);
	}
	// The info record names the item by its path; in a top trash, relative
	// to that file system's top.
	std::string info_path = shown;
	struct stat item_st {};
	struct stat trash_st {};
	if (::lstat(item_path.c_str(), &item_st) == 0 && ::stat(trash_path.c_str(), &trash_st) == 0
	&&  item_st.st_dev != trash_st.st_dev)
	{
		std::string top_path;
		const std::string top_trash = find_top_trash(item_path, top_path);
		if (! top_trash.empty())
		{
			trash_path = top_trash;
			if (top_path != "/" && shown.compare(0, top_path.size() + 1, top_path + "/") == 0)
			{
				info_path = shown.substr(top_path.size() + 1);
			}
			BRN_ZLOG(Dbg::Level_INFO, "%1% is on another file system than the home Trash: it goes to %2%", item_path.c_str(), trash_path.c_str());
		}
	}
	std::string dir;
	std::string name;
	util::FileOp::split_path_fname(dir, name, shown);
	const std::string files_path = trash_path + "/files";
	for (std::string const& sub : { files_path, trash_path + "/info" })
	{
		if (make_folder(sub, 0700) == 0)
		{
			give_to_home_owner(sub);
		}
	}

	std::string trash_name = make_trash_name(name);
	write_trash_info(trash_path, trash_name, info_path);
	int ret = rename_in_place(files_path + "/" + trash_name, item_path);
	if (is_perm_error(ret))
	{
		BRN_ZLOG(Dbg::Level_INFO, "move_dir perm failed, trying using elevated auth");
		note_refusal(ret, folder_of(item_path), false);
		remove_item(trash_path + "/info/" + trash_name + ".trashinfo");
		trash_name = make_trash_name(name);
		write_trash_info(trash_path, trash_name, info_path);
		ret = exec_auth("move", { files_path + "/" + trash_name, item_path });
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "trash of %1% failed with error %2%", item_path.c_str(), ret);
		remove_item(trash_path + "/info/" + trash_name + ".trashinfo");
	}
	return ret;
}

}  // namespace brn::pinst
