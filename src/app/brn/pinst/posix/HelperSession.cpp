#include "brn/pinst/posix/HelperSession.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace brn::pinst
{

HelperSession::HelperSession(ProcessLauncher& launcher)
:	_launcher(launcher)
{
}

HelperSession::~HelperSession()
{
	int wait_status = 0;
	end(wait_status);
}

int HelperSession::start(std::vector<std::string> const& argv)
{
	int fd_arr [2] = { -1, -1 };
	if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd_arr) != 0)
	{
		return errno;
	}
	const int ret = _launcher.start(argv, fd_arr [1], _pid);
	// The helper holds its end now: the stream ends when it does.
	::close(fd_arr [1]);
	if (ret != 0)
	{
		::close(fd_arr [0]);
		_pid = -1;
		return ret;
	}
	_fd = fd_arr [0];
	return 0;
}

bool HelperSession::call(std::vector<std::string> const& fields, int& status)
{
	if (_fd < 0)
	{
		return false;
	}
	std::string bytes;
	for (std::string const& field : fields)
	{
		// An operand holding a NUL byte, or an empty one, would cut the
		// request elsewhere than meant: it never leaves here.
		if (field.empty() || field.find('\0') != std::string::npos)
		{
			status = 255;
			return true;
		}
		bytes += field;
		bytes += '\0';
	}
	bytes += '\0';
	if (! send_all(bytes))
	{
		return false;
	}
	unsigned char answer = 0;
	for (;;)
	{
		const ssize_t len = ::recv(_fd, &answer, 1, 0);
		if (len == 1)
		{
			status = answer;
			return true;
		}
		if (len < 0 && errno == EINTR)
		{
			continue;
		}
		return false;
	}
}

bool HelperSession::send_all(std::string const& bytes)
{
	size_t pos = 0;
	while (pos < bytes.size())
	{
		// A helper that has gone answers EPIPE, not a signal for the process.
		const ssize_t len = ::send(_fd, bytes.data() + pos, bytes.size() - pos, MSG_NOSIGNAL);
		if (len < 0 && errno == EINTR)
		{
			continue;
		}
		if (len <= 0)
		{
			return false;
		}
		pos += size_t(len);
	}
	return true;
}

int HelperSession::end(int& wait_status)
{
	if (_fd >= 0)
	{
		::close(_fd);
		_fd = -1;
	}
	if (_pid < 0)
	{
		return ECHILD;
	}
	const pid_t pid = _pid;
	_pid = -1;
	return _launcher.wait(pid, wait_status);
}

}  // namespace brn::pinst
