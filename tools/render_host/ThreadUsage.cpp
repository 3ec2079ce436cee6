/*
 * Takes snapshots of the scheduler figures of this process's threads from /proc and subtracts one
 * from another. A caller takes read_all before and after a wait and hands both to since, which
 * pairs threads by tid.
 */
#include "ThreadUsage.h"

#include <dirent.h>
#include <cstdlib>
#include <fstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace render_host
{

namespace
{

bool read_thread(int tid, ThreadUsage::Thread& thread)
{
	std::string const dir = "/proc/self/task/" + std::to_string(tid) + "/";
	std::ifstream sched(dir + "schedstat");
	long long run_ns = 0;
	long long wait_ns = 0;
	long nbr_runs = 0;
	// Nanoseconds run, nanoseconds waited, then the run count. A thread that ended after it was
	// listed fails here and is skipped.
	if (!(sched >> run_ns >> wait_ns >> nbr_runs))
	{
		return false;
	}
	std::ifstream comm(dir + "comm");
	std::getline(comm, thread.name);
	thread.tid = tid;
	thread.cpu_s = double(run_ns) * 1e-9;
	thread.nbr_runs = nbr_runs;
	return true;
}

}  // namespace

std::vector<ThreadUsage::Thread> ThreadUsage::read_all()
{
	std::vector<Thread> thread_arr;
	DIR* const dir_ptr = ::opendir("/proc/self/task");
	if (dir_ptr == nullptr)
	{
		return thread_arr;
	}
	while (dirent const* const ent_ptr = ::readdir(dir_ptr))
	{
		int const tid = std::atoi(ent_ptr->d_name);
		Thread thread;
		// The . and .. entries convert to 0 and drop out.
		if (tid > 0 && read_thread(tid, thread))
		{
			thread_arr.push_back(thread);
		}
	}
	::closedir(dir_ptr);
	return thread_arr;
}

std::vector<ThreadUsage::Thread> ThreadUsage::since(std::vector<Thread> const& before, std::vector<Thread> const& after)
{
	std::vector<Thread> diff_arr;
	for (Thread t : after)
	{
		for (Thread const& b : before)
		{
			if (b.tid == t.tid)
			{
				t.cpu_s -= b.cpu_s;
				t.nbr_runs -= b.nbr_runs;
			}
		}
		diff_arr.push_back(t);
	}
	return diff_arr;
}

int ThreadUsage::get_tid()
{
	return int(::syscall(SYS_gettid));
}

}  // namespace render_host
