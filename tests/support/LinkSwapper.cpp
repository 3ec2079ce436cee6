/*
 * Forks a child that drops to the given user and keeps exchanging two names, while the parent
 * later kills it and tidies up through the same directory descriptor.
 */
#include "support/LinkSwapper.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plx_test
{

LinkSwapper::LinkSwapper(std::string const& home, std::string const& name, std::string const& target, uid_t user)
:	_name(name)
,	_aside(name + ".link")
,	_target(target)
{
	// Opened before the fork, so the child inherits it and needs no path lookup under its new
	// user.
	_home_fd = ::open(home.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	EXPECT_LE(0, _home_fd);
	_pid = ::fork();
	if (_pid == 0)
	{
		// Only system calls here: the child of a forked test process.
		if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0)
		{
			::_exit(1);
		}
		// One step each way: the name is always the folder or the link.
		::symlinkat(_target.c_str(), _home_fd, _aside.c_str());
		for (;;)
		{
			::renameat2(_home_fd, _name.c_str(), _home_fd, _aside.c_str(), RENAME_EXCHANGE);
		}
	}
}

LinkSwapper::~LinkSwapper()
{
	stop();
}

void LinkSwapper::stop()
{
	// A failed fork leaves -1, which kill() would take as every process it may signal.
	if (_pid > 0)
	{
		::kill(_pid, SIGKILL);
		// Reaped first, so no exchange can follow the check below.
		while (::waitpid(_pid, nullptr, 0) < 0 && errno == EINTR)
		{
		}
		_pid = 0;
	}
	if (_home_fd >= 0)
	{
		struct stat st {};
		// After an odd number of exchanges the link holds the name; one more puts the folder back.
		if (::fstatat(_home_fd, _name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
		{
			::renameat2(_home_fd, _name.c_str(), _home_fd, _aside.c_str(), RENAME_EXCHANGE);
		}
		::unlinkat(_home_fd, _aside.c_str(), 0);
		::close(_home_fd);
		// Makes a second call, as from the destructor, do nothing.
		_home_fd = -1;
	}
}

}  // namespace plx_test
