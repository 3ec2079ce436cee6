#pragma once

#include <unistd.h>

namespace brn::sys
{

// Owns an open file descriptor and closes it when it goes; -1 owns nothing.
class FdCloser
{
public:
	explicit FdCloser(int fd) : _fd(fd) {}
	~FdCloser() { if (_fd >= 0) { ::close(_fd); } }
	FdCloser(FdCloser const&) = delete;
	FdCloser& operator=(FdCloser const&) = delete;

	// Gives the descriptor up to the caller.
	int release() { const int fd = _fd; _fd = -1; return fd; }

	int _fd;
};

}  // namespace brn::sys
