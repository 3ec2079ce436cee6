#pragma once

#include <csignal>

#include <sys/resource.h>

namespace plx_test
{

// Lowers the process's file size limit for the scope, so a write past it fails
// with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
	explicit FileSizeLimit(rlim_t limit)
	{
		getrlimit(RLIMIT_FSIZE, &_old);
		_old_handler = std::signal(SIGXFSZ, SIG_IGN);
		rlimit lim = _old;
		lim.rlim_cur = limit;
		setrlimit(RLIMIT_FSIZE, &lim);
	}

	~FileSizeLimit()
	{
		setrlimit(RLIMIT_FSIZE, &_old);
		std::signal(SIGXFSZ, _old_handler);
	}

	FileSizeLimit(FileSizeLimit const&) = delete;
	FileSizeLimit& operator=(FileSizeLimit const&) = delete;

private:
	rlimit _old {};
	void (*_old_handler)(int) = nullptr;
};

}  // namespace plx_test
