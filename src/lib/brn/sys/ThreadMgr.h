#pragma once

namespace brn::sys
{

class ThreadMgr
{
public:
	// Values are handed to the system unchanged: they are nice levels on Linux.
	enum Priority
	{
		Priority_HIGHEST = -20,
		Priority_HIGH = -10,
		Priority_NORMAL = 0,
		Priority_LOW = 10,
		Priority_LOWEST = 19
	};

	static constexpr int Err_PRIORITY_REFUSED = -2946;

	static void yield();
	static void sleep(double seconds);
	static long get_current_thread_id();
	static long get_invalid_thread_id();
	static int count_nbr_logical_proc();
	static void set_thread_name(char const* name);
	static int set_priority(Priority prio);

	ThreadMgr() = delete;
};

}  // namespace brn::sys
