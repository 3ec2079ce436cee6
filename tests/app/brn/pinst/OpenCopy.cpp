/*
 * Builds a folder that other users can read and run from, by placing files, whole folders and a
 * program's shared libraries in it. Both public methods put each regular file in place through one
 * helper, which hard-links it or falls back to a copy, and set folder modes explicitly. The
 * library list comes from running ldd in a child process and parsing its output. A failed stat or
 * ldd run throws.
 */
#include "OpenCopy.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pinst_test
{

namespace fs = std::filesystem;

OpenCopy::OpenCopy(std::string const& dir)
:	_dir(dir)
{
	fs::create_directories(_dir);
	// The mode is set separately because the umask may narrow what creation gives.
	fs::permissions(_dir, fs::perms(0755));
}

std::string OpenCopy::add(std::string const& src) const
{
	const fs::path dst = fs::path(_dir) / fs::path(src).filename();
	if (! fs::is_directory(src))
	{
		place_file(src, dst);
		return dst.string();
	}
	fs::create_directory(dst);
	fs::permissions(dst, fs::perms(0755));
	for (auto const& entry : fs::recursive_directory_iterator(src))
	{
		const fs::path to = dst / fs::relative(entry.path(), src);
		// Links are tested first, since is_directory follows them and would turn a link to a
		// folder into a real one.
		if (entry.is_symlink())
		{
			fs::copy_symlink(entry.path(), to);
		}
		else if (entry.is_directory())
		{
			fs::create_directory(to);
			fs::permissions(to, fs::perms(0755));
		}
		else
		{
			place_file(entry.path(), to);
		}
	}
	return dst.string();
}

std::string OpenCopy::add_libraries_of(std::string const& program) const
{
	const fs::path lib_dir = fs::path(_dir) / "lib";
	fs::create_directories(lib_dir);
	fs::permissions(lib_dir, fs::perms(0755));
	// "soname => /path (0xaddress)"; the system's own libraries stay where
	// every user reaches them.
	std::istringstream lines(list_libraries(program));
	for (std::string line; std::getline(lines, line); )
	{
		std::istringstream words(line);
		std::string name;
		std::string arrow;
		std::string path;
		words >> name >> arrow >> path;
		// Skips lines without a usable path: in "libx.so => not found" the third word is "not",
		// which has no leading slash.
		if (arrow != "=>" || path.empty() || path [0] != '/')
		{
			continue;
		}
		const bool system_flag = path.rfind("/lib/", 0) == 0 || path.rfind("/lib64/", 0) == 0 || path.rfind("/usr/", 0) == 0;
		if (! system_flag)
		{
			// Named by soname, the name the loader looks up, even if the path ends differently.
			place_file(path, lib_dir / name);
		}
	}
	return lib_dir.string();
}

// A link shares the built file's rights: only a file that every user may
// read (and run, if it runs) is linked.
void OpenCopy::place_file(std::string const& src, std::string const& dst)
{
	struct stat st {};
	if (::stat(src.c_str(), &st) != 0)
	{
		throw std::runtime_error("cannot read " + src);
	}
	const bool exec_flag = (st.st_mode & S_IXUSR) != 0;
	// Mode 0755 or 0644 allows a link; 0750 or 0744 does not, and that file is copied as 0755.
	const bool open_flag = (st.st_mode & S_IROTH) != 0 && (! exec_flag || (st.st_mode & S_IXOTH) != 0);
	std::error_code ec;
	if (open_flag)
	{
		fs::create_hard_link(src, dst, ec);
		if (! ec)
		{
			return;
		}
	}
	// Also reached when linking fails, for instance across file systems or when dst exists.
	fs::copy_file(fs::canonical(src), dst, fs::copy_options::overwrite_existing);
	fs::permissions(dst, fs::perms(exec_flag ? 0755 : 0644));
}

std::string OpenCopy::list_libraries(std::string const& program)
{
	int fds [2] = { -1, -1 };
	if (::pipe(fds) != 0)
	{
		throw std::runtime_error("no pipe for ldd");
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, fds [1], 1);
	posix_spawn_file_actions_addclose(&actions, fds [0]);
	posix_spawn_file_actions_addclose(&actions, fds [1]);
	std::vector<std::string> args = { "ldd", program };
	std::vector<char*> argv = { args [0].data(), args [1].data(), nullptr };
	pid_t pid = 0;
	const int ret = posix_spawnp(&pid, "ldd", &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	::close(fds [1]);
	std::string out;
	if (ret == 0)
	{
		char buf [4096];
		// Draining the pipe before waitpid keeps a long list from blocking the child; end of file
		// comes only because the parent closed its write end.
		for (ssize_t n = ::read(fds [0], buf, sizeof(buf)); n > 0; n = ::read(fds [0], buf, sizeof(buf)))
		{
			out.append(buf, size_t(n));
		}
	}
	::close(fds [0]);
	int status = 0;
	if (ret != 0 || ::waitpid(pid, &status, 0) != pid || ! WIFEXITED(status) || WEXITSTATUS(status) != 0)
	{
		throw std::runtime_error("ldd cannot list the libraries of " + program);
	}
	return out;
}

}  // namespace pinst_test
