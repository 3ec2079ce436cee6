/*
 * Moves through folders, lists them, and creates, removes, moves and copies their entries. mv()
 * and cp() work on errno values inside, convert them to OsErr codes and finish in
 * conclude_transfer(), which makes the resulting reference or logs the failure. cp() builds the
 * copy beside its target and renames it into place. rmr() depends on the order in which ls_rec()
 * lists a tree.
 */
#include "brn/sys/FileRefOp.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/sys/Guid.h"
#include "brn/sys/posix/FdCloser.h"
#include "brn/sys/posix/FileRefImpl.h"
#include "brn/sys/posix/FsRef.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/LogMsg.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace brn::sys
{

namespace
{

// A destination name is one entry of its folder: it may not lead elsewhere.
int check_name(std::string const& name)
{
	// A NUL would end the name early in the C calls, so that another entry than the one checked
	// would be used.
	if (name.empty() || name == "." || name == ".."
	 || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
	{
		return OsErr::Code_BAD_NAME;
	}
	return 0;
}

// rename that fails instead of replacing an existing object; errno value or 0.
int rename_noreplace(std::string const& src, std::string const& dst)
{
	if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
	{
		return 0;
	}
	int err = errno;
	if (err == EINVAL)
	{
		// File systems without the flag: check first, then a plain rename, which
		// still reports a folder moved into itself.
		struct stat st {};
		// lstat() lets a link count as existing even when its target is gone.
		if (::lstat(dst.c_str(), &st) == 0)
		{
			return EEXIST;
		}
		err = (::rename(src.c_str(), dst.c_str()) == 0) ? 0 : errno;
	}
	return err;
}

// Closes the folder stream on every way out of a function. The pointer may be null and may be set
// after construction, as ls_rec() does.
class DirCloser
{
public:
	explicit DirCloser(DIR* dir_ptr) : _dir_ptr(dir_ptr) {}
	~DirCloser() { if (_dir_ptr != nullptr) { ::closedir(_dir_ptr); } }
	DirCloser(DirCloser const&) = delete;
	DirCloser& operator=(DirCloser const&) = delete;
	DIR* _dir_ptr;
};

// Opens a folder without following a link in its place; null and errno on failure.
DIR* open_dir_nofollow(std::string const& path)
{
	const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
	{
		return nullptr;
	}
	// On success the stream owns the descriptor, and closedir() closes both. It is closed by hand
	// only after a failure.
	DIR* dir_ptr = ::fdopendir(fd);
	if (dir_ptr == nullptr)
	{
		const int err = errno;
		::close(fd);
		errno = err;
	}
	return dir_ptr;
}

// Names in a folder, without "." and ".."; errno value or 0.
int read_dir_names(std::vector<std::string>& names, std::string const& path)
{
	DirCloser dir(open_dir_nofollow(path));
	if (dir._dir_ptr == nullptr)
	{
		return errno;
	}
	for (;;)
	{
		// readdir() returns null at the end and on an error alike; only a cleared errno tells them
		// apart.
		errno = 0;
		dirent const* ent_ptr = ::readdir(dir._dir_ptr);
		if (ent_ptr == nullptr)
		{
			// The value is copied before the closer runs closedir(), which could change errno.
			// Names read before an error stay in the list.
			return errno;
		}
		const std::string name = ent_ptr->d_name;
		if (name != "." && name != "..")
		{
			names.push_back(name);
		}
	}
}

int copy_file_data(std::string const& src, std::string const& dst, struct stat const& st)
{
	FdCloser src_fd(::open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
	if (src_fd._fd < 0)
	{
		return errno;
	}
	// O_EXCL refuses an existing destination. The copy stays private to the user until fchmod()
	// below gives it the source's mode.
	FdCloser dst_fd(::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
	if (dst_fd._fd < 0)
	{
		return errno;
	}
	std::vector<char> buf(1 << 16);
	for (;;)
	{
		const ssize_t len = ::read(src_fd._fd, buf.data(), buf.size());
		if (len < 0)
		{
			// A signal came before anything was read; the call is simply repeated.
			if (errno == EINTR)
			{
				continue;
			}
			return errno;
		}
		if (len == 0)
		{
			break;
		}
		ssize_t done = 0;
		// write() may take less than asked: if 40000 of 65536 bytes are written, the next round
		// sends 25536 from offset 40000.
		while (done < len)
		{
			const ssize_t w = ::write(dst_fd._fd, buf.data() + done, static_cast<size_t>(len - done));
			if (w < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				return errno;
			}
			done += w;
		}
	}
	// Set after the last write, which would otherwise renew the modification time.
	const timespec times[2] = { st.st_atim, st.st_mtim };
	// The mask drops the file type bits: 0100644 becomes 0644.
	if (::fchmod(dst_fd._fd, st.st_mode & 07777) != 0 || ::futimens(dst_fd._fd, times) != 0)
	{
		return errno;
	}
	// Write errors may only show when the file is closed.
	return (::close(dst_fd.release()) == 0) ? 0 : errno;
}

// Copies one object and everything below it; links are copied as links.
int copy_tree(std::string const& src, std::string const& dst)
{
	// The state is taken before the object is read, so the copy gets the times from before this
	// access.
	struct stat st {};
	if (::lstat(src.c_str(), &st) != 0)
	{
		return errno;
	}
	const timespec times[2] = { st.st_atim, st.st_mtim };
	if (S_ISREG(st.st_mode))
	{
		return copy_file_data(src, dst, st);
	}
	if (S_ISLNK(st.st_mode))
	{
		// One byte is kept back for the terminator. A 10-byte target gives a 12-byte buffer, of
		// which readlink() may fill 11, so index len is always inside.
		std::vector<char> target(static_cast<size_t>(st.st_size) + 2);
		const ssize_t len = ::readlink(src.c_str(), target.data(), target.size() - 1);
		if (len < 0)
		{
			return errno;
		}
		target[static_cast<size_t>(len)] = '\0';
		if (::symlink(target.data(), dst.c_str()) != 0)
		{
			return errno;
		}
		::utimensat(AT_FDCWD, dst.c_str(), times, AT_SYMLINK_NOFOLLOW);
		// The link itself is what counts; failing to set its times does not fail the copy.
		return 0;
	}
	if (!S_ISDIR(st.st_mode))
	{
		return EINVAL;  // devices, pipes and sockets are not copied
	}
	// Writable for now, so that entries can be added even if the source folder is read-only.
	if (::mkdir(dst.c_str(), 0700) != 0)
	{
		return errno;
	}
	std::vector<std::string> names;
	// The names are read completely and the folder is closed before descending, so deep trees do
	// not hold a descriptor per level.
	int err = read_dir_names(names, src);
	for (size_t i = 0; i < names.size() && err == 0; ++i)
	{
		err = copy_tree(FsRef::join_path(src, names[i]), FsRef::join_path(dst, names[i]));
	}
	// Done after the content: a read-only mode would block new entries, and adding them changes
	// the folder's modification time.
	if (err == 0 && (::chmod(dst.c_str(), st.st_mode & 07777) != 0
	              || ::utimensat(AT_FDCWD, dst.c_str(), times, 0) != 0))
	{
		err = errno;
	}
	return err;
}

// Removes a partial copy; links are removed, never followed.
void remove_tree(std::string const& path)
{
	struct stat st {};
	if (::lstat(path.c_str(), &st) != 0)
	{
		return;
	}
	// From lstat(), so a link to a folder takes the unlink branch and its target stays.
	if (S_ISDIR(st.st_mode))
	{
		::chmod(path.c_str(), 0700);
		std::vector<std::string> names;
		// An error is not reported. Whatever names were read are still removed, and rmdir() leaves
		// a folder that is not empty.
		read_dir_names(names, path);
		for (auto const& name : names)
		{
			remove_tree(FsRef::join_path(path, name));
		}
		::rmdir(path.c_str());
	}
	else
	{
		::unlink(path.c_str());
	}
}

bool is_path_inside(std::string const& path, std::string const& folder)
{
	if (path == folder)
	{
		return true;
	}
	// The added '/' keeps siblings apart: "/a/bc" begins with "/a/b" but not with "/a/b/". The
	// root already ends in one. The paths are compared as text.
	const std::string prefix = (folder == "/") ? folder : folder + "/";
	return path.compare(0, prefix.size(), prefix) == 0;
}

// The moved or copied object; on failure an empty pointer after the log line,
// which carries the operation's own function and line.
FileRefSPtr conclude_transfer(int ret, char const* format, std::string const& src_path, FileRef const& dst_dir, std::string const& name, char const* function, long line)
{
	FileRefSPtr result;
	FsRef ref;
	// A transfer that worked still gives an empty pointer if the reference to the new object
	// cannot be made; the log then shows error 0.
	if (ret == 0 && FsRef::make_child(ref, *dst_dir.get_fs_ref(), name) == 0)
	{
		result = FileRefFactory::from_fsref(ref);
	}
	if (!result)
	{
		zlog::LogMsg::write(zlog::Debugger::Level_ERROR, BRN_ZLOG_SRC, function, line, format,
			ret, src_path.c_str(), dst_dir.get_fs_ref()->_path.c_str(), name.c_str());
	}
	return result;
}

}  // namespace

FileRefSPtr FileRefOp::up(FileRef const& ref)
{
	FsRef const& fs_ref = *ref.get_fs_ref();
	FsRef parent;
	if (fs_ref.check() != 0 || FsRef::make_from_path(parent, fs_ref.get_parent_path(), false) != 0)
	{
		return FileRefSPtr();
	}
	return FileRefFactory::from_fsref(parent);
}

FileRefSPtr FileRefOp::up(FileRefSPtr ref)
{
	if (!ref)
	{
		return FileRefSPtr();
	}
	return up(*ref);
}

FileRefSPtr FileRefOp::up(FileRefSPtr ref, int nbr_levels)
{
	FileRefSPtr result = up(ref);
	// The first step is taken above, so 3 levels make two rounds here, and 0 or less still goes up
	// one. An empty result ends the climb.
	for (int level = 1; level < nbr_levels && result; ++level)
	{
		result = up(result);
	}
	return result;
}

FileRefSPtr FileRefOp::enter(FileRef const& parent, std::string const& name)
{
	return FileRefFactory::from_utf8_path(parent.to_utf8_path() + "/" + name);
}

FileRefSPtr FileRefOp::mkdir(FileRef const& parent, std::string const& name)
{
	const std::string path = parent.to_utf8_path() + "/" + name;
	errno = 0;
	// An entry that already has the name counts as success, whether or not it is a folder. The
	// mode is reduced by the process umask.
	if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST)
	{
		return FileRefFactory::from_utf8_path(path);
	}
	return FileRefSPtr();
}

void FileRefOp::rm(FileRef const& ref)
{
	const std::string path = ref.to_utf8_path();
	struct stat st {};
	int ret = 0;
	// lstat() makes a link to a folder go to unlink(), which removes the link and not the folder.
	// rmdir() takes empty folders only; rmr() handles full ones.
	if (::lstat(path.c_str(), &st) != 0)
	{
		ret = OsErr::conv_errno(errno);
	}
	else if ((S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) != 0)
	{
		ret = OsErr::conv_errno(errno);
	}
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FileRefOp::rm () - FileManager error %1% : file %2%", ret, path.c_str());
	}
}

void FileRefOp::rmr(FileRef const& ref)
{
	if (!ref.is_directory())
	{
		rm(ref);
		return;
	}
	FileRefList list;
	lsr(list, ref);
	// Pre-order list, taken backwards: a folder's content goes before the folder.
	for (auto it = list.rbegin(); it != list.rend(); ++it)
	{
		// A failure is logged by rm() and the loop goes on; the folders above the remaining entry
		// then fail too, as they are not empty.
		rm(*it);
	}
	rm(ref);
}

FileRefSPtr FileRefOp::mv(FileRef const& src, FileRef const& dst_dir, std::string const& name)
{
	const std::string src_path = src.to_utf8_path();
	const std::string dst_path = dst_dir.to_utf8_path();
	int ret = check_name(name);
	if (ret == 0)
	{
		// rename does not cross file systems: such a move fails and nothing is copied instead. A
		// result of 0 must come out of conv_errno() as 0 to count as success.
		ret = OsErr::conv_errno(rename_noreplace(src_path, FsRef::join_path(dst_path, name)));
	}
	return conclude_transfer(ret, "FileRefOp::mv () - FileManager error #%1% : \nsrc: %2%\n dst:  %3%/%4%",
		src_path, dst_dir, name, __PRETTY_FUNCTION__, __LINE__);
}

FileRefSPtr FileRefOp::cp(FileRef const& src, FileRef const& dst_dir, std::string const& name)
{
	const std::string src_path = src.to_utf8_path();
	const std::string dst_path = dst_dir.to_utf8_path();
	const std::string target = FsRef::join_path(dst_path, name);
	int ret = check_name(name);
	struct stat st {};
	// An early refusal that spares a long copy. The rename at the end checks again, for a target
	// that appears in the meantime.
	if (ret == 0 && ::lstat(target.c_str(), &st) == 0)
	{
		ret = OsErr::Code_DUPLICATE;
	}
	struct stat src_st {};
	// Copying "/a" into "/a/b" is refused, and so is copying it into "/a" itself.
	if (ret == 0 && ::lstat(src_path.c_str(), &src_st) == 0 && S_ISDIR(src_st.st_mode)
	 && is_path_inside(dst_path, src_path))
	{
		ret = OsErr::Code_PARAM;  // a folder copied into itself would never end
	}
	if (ret == 0)
	{
		// Built under a temporary name in the destination folder, then renamed:
		// the copy appears complete or not at all.
		Guid guid;
		guid.generate();
		const std::string tmp_path = FsRef::join_path(dst_path, ".brn-cp-" + guid.to_string(false, false));
		int err = copy_tree(src_path, tmp_path);
		if (err == 0)
		{
			// Both names are in the same folder, so this rename normally stays within one file
			// system.
			err = rename_noreplace(tmp_path, target);
		}
		if (err != 0)
		{
			// Also reached when the copy was complete but the rename failed, so no temporary tree
			// is meant to stay behind.
			remove_tree(tmp_path);
		}
		ret = OsErr::conv_errno(err);
	}
	return conclude_transfer(ret, "FileRefOp::cp () - FileManager error #%1% : \nsrc: %2%\n dst:  %3%/%4%",
		src_path, dst_dir, name, __PRETTY_FUNCTION__, __LINE__);
}

void FileRefOp::ls(FileRefList& list, FileRef const& dir)
{
	ls_rec(list, dir, false);
}

void FileRefOp::lsr(FileRefList& list, FileRef const& dir)
{
	ls_rec(list, dir, true);
}

void FileRefOp::ls_rec(FileRefList& list, FileRef const& dir, bool recursive)
{
	if (!dir.is_directory())
	{
		return;
	}
	FsRef const& dir_ref = *dir.get_fs_ref();
	int ret = dir_ref.check();
	// Starts empty, so a failed check leaves nothing to close. During recursion one folder stream
	// stays open for each level.
	DirCloser dir_hnd(nullptr);
	if (ret == 0)
	{
		dir_hnd._dir_ptr = open_dir_nofollow(dir_ref._path);
		if (dir_hnd._dir_ptr == nullptr)
		{
			ret = OsErr::conv_errno(errno);
		}
	}
	while (ret == 0)
	{
		errno = 0;
		dirent const* ent_ptr = ::readdir(dir_hnd._dir_ptr);
		if (ent_ptr == nullptr)
		{
			// The normal end gets a code of its own, which the tests after the loop let pass
			// without a message.
			ret = (errno == 0) ? int(OsErr::Code_NO_MORE_ITEMS) : OsErr::conv_errno(errno);
			break;
		}
		const std::string name = ent_ptr->d_name;
		FsRef child;
		// An entry removed since the folder was read is not part of the listing.
		if (name == "." || name == ".." || FsRef::make_child(child, dir_ref, name) != 0)
		{
			continue;
		}
		const FileRefImpl child_impl(child);
		list.emplace_back(&child_impl);
		if (recursive)
		{
			FileRefList sub_list;
			// The content is put right behind its folder, giving for instance a, a/x, b. rmr()
			// walks this backwards and needs a folder to precede its content.
			ls_rec(sub_list, list.back(), true);
			list.splice(list.end(), sub_list);
		}
	}
	// Entries found before the error stay in the list. In a recursive listing the caller goes on
	// with the next entry, so one closed subfolder costs a warning and its own content.
	if (ret == OsErr::Code_ACCESS_DENIED)
	{
		BRN_ZLOG(zlog::Debugger::Level_WARNING, "listing %1% : access denied", dir.to_utf8_path().c_str());
	}
	else if (ret != OsErr::Code_NO_MORE_ITEMS)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "listing %1% : unknown error %2% occured", dir.to_utf8_path().c_str(), ret);
	}
}

}  // namespace brn::sys
