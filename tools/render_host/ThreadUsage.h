#pragma once

// The processor time and wake-ups of every thread of this process, read from
// the kernel's scheduler figures (nanoseconds, unlike the clock ticks of the
// process's usage counters), so that a wait of a few seconds can be told apart
// thread by thread: the host's own, its audio thread and the plug-in's.

#include <string>
#include <vector>

namespace render_host
{

class ThreadUsage
{
public:
	struct Thread
	{
		int tid = 0;
		std::string name;
		// On a processor, in seconds.
		double cpu_s = 0;
		// Times the thread was put on a processor: a sleeping thread's
		// wake-ups, and its preemptions.
		long nbr_runs = 0;
	};

	// Every thread that is running now; empty where the kernel tells nothing.
	static std::vector<Thread> read_all();

	// What each thread of after took since before (threads that were not
	// there before count from 0; those gone since are left out).
	static std::vector<Thread> since(std::vector<Thread> const& before, std::vector<Thread> const& after);

	// This thread's id, as the kernel names it.
	static int get_tid();
};

}  // namespace render_host
