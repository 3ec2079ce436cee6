/*
 * Runs a program, collects its standard output and reports how it ended. The program is first
 * looked up, then started with its output on a pipe. A loop drains that pipe and gives the editor
 * windows a round on each pass, until the output ends or an editor window closes. The child is
 * then waited for in either case, so that it does not stay behind as a zombie.
 */
#include "sys/sys_linux/ChildProcess.h"

#include "sys/ModalPump.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sys
{

namespace
{

// Short enough that the editor's redraws look smooth meanwhile.
constexpr int POLL_MS = 20;

class SpawnActions
{
public:
	SpawnActions() { posix_spawn_file_actions_init(&_actions); }
	~SpawnActions() { posix_spawn_file_actions_destroy(&_actions); }
	SpawnActions(SpawnActions const&) = delete;
	SpawnActions& operator=(SpawnActions const&) = delete;
	posix_spawn_file_actions_t* get() { return &_actions; }

private:
	posix_spawn_file_actions_t _actions;
};

}  // namespace

ChildProcess::Status ChildProcess::run(std::vector<std::string> const& arg_arr)
{
	_exit_code = -1;
	_output.clear();
	// posix_spawnp may start a child that only then fails to find the program and exits with 127,
	// which would look like an ordinary exit.
	if (arg_arr.empty() || find_in_path(arg_arr[0]).empty())
	{
		return Status_NOT_RUN;
	}
	std::vector<char*> argv;
	for (std::string const& arg : arg_arr)
	{
		argv.push_back(const_cast<char*>(arg.c_str()));
	}
	argv.push_back(nullptr);

	int fd_arr[2];
	// Close-on-exec keeps both ends out of the started program; the copy made onto descriptor 1
	// stays open.
	if (pipe2(fd_arr, O_CLOEXEC) != 0)
	{
		return Status_NOT_RUN;
	}
	SpawnActions actions;
	posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2(actions.get(), fd_arr[1], 1);
	// The programs' warnings are no answer.
	posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
	pid_t pid = 0;
	const int ret = posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
	// While this end stayed open, the read would never report the end of the output.
	close(fd_arr[1]);
	if (ret != 0)
	{
		close(fd_arr[0]);
		return Status_NOT_RUN;
	}
	const Status status = wait_for(pid, fd_arr[0]);
	close(fd_arr[0]);
	return status;
}

ChildProcess::Status ChildProcess::wait_for(int pid, int fd)
{
	ModalPump pump;
	bool open_flag = true;
	bool cancel_flag = false;
	while (open_flag)
	{
		pollfd pfd { fd, POLLIN, 0 };
		const int nbr = poll(&pfd, 1, POLL_MS);
		if (nbr > 0)
		{
			char buf[4096];
			const ssize_t len = read(fd, buf, sizeof(buf));
			if (len > 0)
			{
				// Output past the limit is still read but dropped, so the child does not block on
				// a full pipe.
				const size_t room = MAX_OUTPUT - _output.size();
				_output.append(buf, std::min(size_t(len), room));
			}
			else if (len == 0 || errno != EINTR)
			{
				open_flag = false;
			}
		}
		if (open_flag && !pump.run_once())
		{
			cancel_flag = true;
			kill(pid, SIGTERM);
			open_flag = false;
		}
	}
	int wstatus = 0;
	while (waitpid(pid, &wstatus, 0) < 0)
	{
		if (errno != EINTR)
		{
			return Status_KILLED;
		}
	}
	if (cancel_flag)
	{
		return Status_CANCELLED;
	}
	if (WIFEXITED(wstatus))
	{
		_exit_code = WEXITSTATUS(wstatus);
		return Status_EXITED;
	}
	return Status_KILLED;
}

std::string ChildProcess::find_in_path(std::string const& name)
{
	if (name.empty())
	{
		return std::string();
	}
	if (name.find('/') != std::string::npos)
	{
		return (access(name.c_str(), X_OK) == 0) ? name : std::string();
	}
	char const* const path_ptr = std::getenv("PATH");
	const std::string path_list = (path_ptr != nullptr) ? path_ptr : "/usr/bin:/bin";
	size_t start = 0;
	// The <= reaches an empty last entry: "/a:" gives "/a", then the current folder.
	while (start <= path_list.size())
	{
		size_t end = path_list.find(':', start);
		if (end == std::string::npos)
		{
			end = path_list.size();
		}
		std::string dir = path_list.substr(start, end - start);
		if (dir.empty())
		{
			dir = ".";
		}
		const std::string full = dir + "/" + name;
		if (access(full.c_str(), X_OK) == 0)
		{
			return full;
		}
		start = end + 1;
	}
	return std::string();
}

}  // namespace sys
