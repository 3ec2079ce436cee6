/*
 * Keeps the ids of children nobody waits for in a fixed table under a mutex, and collects those
 * that ended whenever one is added or a reap is asked for.
 */
#include "sys/sys_linux/ChildReaper.h"

#include <cerrno>

#include <sys/wait.h>

namespace sys
{

ChildReaper& ChildReaper::use_instance()
{
	static ChildReaper instance;
	return instance;
}

bool ChildReaper::add(int pid)
{
	std::lock_guard<std::mutex> lock(_mutex);
	reap_locked();
	if (_nbr >= MAX_NBR)
	{
		return false;
	}
	_pid_arr[_nbr] = pid;
	++_nbr;
	return true;
}

void ChildReaper::reap()
{
	std::lock_guard<std::mutex> lock(_mutex);
	reap_locked();
}

// A child reaped elsewhere (the host ignores SIGCHLD) is gone too.
void ChildReaper::reap_locked()
{
	int kept = 0;
	for (int i = 0; i < _nbr; ++i)
	{
		int status = 0;
		const int ret = ::waitpid(_pid_arr[i], &status, WNOHANG);
		// Running or undecided children move down: if the second of three ended, the third takes
		// index 1.
		if (ret == 0 || (ret < 0 && errno == EINTR))
		{
			_pid_arr[kept] = _pid_arr[i];
			++kept;
		}
	}
	_nbr = kept;
}

void ChildReaper::wait_all()
{
	int pid_arr[MAX_NBR];
	int nbr = 0;
	{
		// Copied so that the waits below do not hold the mutex.
		std::lock_guard<std::mutex> lock(_mutex);
		nbr = _nbr;
		for (int i = 0; i < nbr; ++i)
		{
			pid_arr[i] = _pid_arr[i];
		}
	}
	for (int i = 0; i < nbr; ++i)
	{
		int status = 0;
		while (::waitpid(pid_arr[i], &status, 0) < 0 && errno == EINTR)
		{
		}
	}
	// The ids waited for now fail in waitpid and leave the table.
	reap();
}

int ChildReaper::get_nbr() const
{
	std::lock_guard<std::mutex> lock(_mutex);
	return _nbr;
}

}  // namespace sys
