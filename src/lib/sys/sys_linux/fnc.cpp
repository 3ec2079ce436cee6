#include "sys/fnc.h"

#include "brn/sys/ClockSource.h"
#include "sys/sys_linux/ChildReaper.h"

#include <cstdio>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sys
{

double get_time_stamp()
{
	return double(brn::sys::ClockSource::read_ns()) * 1e-9;
}

// The URL goes to the desktop's opener as one argument, never through a shell.
// The opener may run as long as a browser takes to start: the caller (the
// editor's thread) does not wait for it, later calls reap it.
int open_url(char const* url)
{
	if (url == nullptr || url[0] == '\0')
	{
		return -1;
	}
	char const* const argv[] = { "xdg-open", url, nullptr };
	pid_t pid = 0;
	const int ret = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
	if (ret != 0)
	{
		return ret;
	}
	if (! ChildReaper::use_instance().add(int(pid)))
	{
		// Too many openers at once: this one is waited for.
		int status = 0;
		waitpid(pid, &status, 0);
	}
	return 0;
}

void reap_url_openers()
{
	ChildReaper::use_instance().reap();
}

void wait_url_openers()
{
	ChildReaper::use_instance().wait_all();
}

void sleep(float seconds)
{
	usleep(static_cast<useconds_t>(seconds * 1000000.0f));
}

void print_system_error(char* text, long error)
{
	// Callers size the buffer for the message and a long.
	std::snprintf(text, 64, "erreur macintosh numero %ld", error);
}

void print_debug_msg(char const* /*text*/)
{
}

}  // namespace sys
