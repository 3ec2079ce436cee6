#pragma once

#include <csignal>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plx_test
{

// A private X server for one test program, on a display number it picks
// itself. Absent Xvfb leaves it not started, and the tests skip.
// It never resets: by default the server starts over each time its last
// client leaves, and a test that connects during that reset is refused.
class XvfbServer
{
public:
	static constexpr char const* _path = "/usr/bin/Xvfb";

	// screen: width x height x depth.
	bool start(std::string const& screen = "800x600x24")
	{
		if (access(_path, X_OK) != 0)
		{
			return false;
		}
		int fd_arr[2];
		if (pipe(fd_arr) != 0)
		{
			return false;
		}
		const std::string fd_str = std::to_string(fd_arr[1]);
		_pid = fork();
		if (_pid == 0)
		{
			close(fd_arr[0]);
			execl(_path, "Xvfb", "-displayfd", fd_str.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
				"-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fd_arr[1]);
		std::string number;
		pollfd pfd { fd_arr[0], POLLIN, 0 };
		char c = 0;
		while (poll(&pfd, 1, 10000) > 0 && read(fd_arr[0], &c, 1) == 1 && c != '\n')
		{
			number += c;
		}
		close(fd_arr[0]);
		if (number.empty())
		{
			stop();
			return false;
		}
		_name = ":" + number;
		return true;
	}

	void stop()
	{
		if (_pid > 0)
		{
			kill(_pid, SIGTERM);
			waitpid(_pid, nullptr, 0);
			_pid = -1;
		}
	}

	~XvfbServer() { stop(); }

	std::string const& get_name() const { return _name; }

private:
	pid_t _pid = -1;
	std::string _name;
};

}  // namespace plx_test
