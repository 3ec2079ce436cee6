#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace brn::pinst
{

// Starts a program and waits for exactly that process: how the privileged
// operations start elevox, which tests replace.
class ProcessLauncher
{
public:
	virtual ~ProcessLauncher() = default;
	// Starts the program with channel_fd as its standard input and
	// output: 0 and its pid, or the errno of a start that failed.
	int start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid) { return do_start(argv, channel_fd, pid); }
	// 0 and the wait status of that child once it ended, or an errno.
	int wait(pid_t pid, int& wait_status) { return do_wait(pid, wait_status); }
protected:
	virtual int do_start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid) = 0;
	virtual int do_wait(pid_t pid, int& wait_status) = 0;
};

}  // namespace brn::pinst
