#include "brn/sys/ThreadMgr.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace brn::sys
{

void ThreadMgr::yield()
{
	sched_yield();
}

void ThreadMgr::sleep(double seconds)
{
	// Truncated toward zero: 1.5 us sleeps 1 us, anything below 1 us sleeps 0.
	const auto usec = static_cast<useconds_t>(seconds * 1000000.0);
	usleep(usec);
}

long ThreadMgr::get_current_thread_id()
{
	return static_cast<long>(gettid());
}

long ThreadMgr::get_invalid_thread_id()
{
	return 0;
}

int ThreadMgr::count_nbr_logical_proc()
{
	const long nbr = sysconf(_SC_NPROCESSORS_ONLN);
	return (nbr > 0) ? static_cast<int>(nbr) : 1;
}

void ThreadMgr::set_thread_name(char const* /*name*/)
{
	// Thread names are not used on this platform.
}

int ThreadMgr::set_priority(Priority prio)
{
	if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), static_cast<int>(prio)) != 0)
	{
		return Err_PRIORITY_REFUSED;
	}
	return 0;
}

}  // namespace brn::sys
