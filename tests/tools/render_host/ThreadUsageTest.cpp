// The render host's figures per thread: every thread found by its id and
// name, and the difference of two readings taken thread by thread.

#include "ThreadUsage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <pthread.h>
#include <thread>

namespace
{

using render_host::ThreadUsage;
using Thread = ThreadUsage::Thread;

// The pointer leads into arr, so it holds only while that vector lives unchanged; null means no
// such thread.
Thread const* find_tid(std::vector<Thread> const& arr, int tid)
{
	auto const it = std::find_if(arr.begin(), arr.end(), [tid](Thread const& t) { return t.tid == tid; });
	return (it != arr.end()) ? &*it : nullptr;
}

TEST(ThreadUsage, EveryRunningThreadIsReadWithItsName)
{
	std::atomic<int> tid { 0 };
	std::atomic<bool> stop_flag { false };
	// The name is set before the id is stored: once the main thread sees a nonzero tid, the name
	// is in place.
	std::thread other([&] {
		::pthread_setname_np(::pthread_self(), "usage probe");
		tid = ThreadUsage::get_tid();
		while (!stop_flag)
		{
			std::this_thread::yield();
		}
	});
	while (tid == 0)
	{
		std::this_thread::yield();
	}
	std::vector<Thread> const arr = ThreadUsage::read_all();
	// Stopped only after the reading, because a finished thread would no longer be listed.
	stop_flag = true;
	other.join();
	Thread const* const self_ptr = find_tid(arr, ThreadUsage::get_tid());
	Thread const* const other_ptr = find_tid(arr, tid);
	ASSERT_NE(self_ptr, nullptr);
	ASSERT_NE(other_ptr, nullptr);
	EXPECT_EQ(other_ptr->name, "usage probe");
	EXPECT_GT(self_ptr->cpu_s, 0.0);
	EXPECT_GT(self_ptr->nbr_runs, 0);
}

TEST(ThreadUsage, SinceTakesEachThreadFromItsOwnReadingAndNewOnesFromZero)
{
	// The second reading has another order, lacks 12 and adds 13, so matching by position would
	// give wrong figures.
	std::vector<Thread> const before { { 10, "host", 1.5, 100 }, { 11, "audio", 0.25, 40 }, { 12, "gone", 9.0, 9 } };
	std::vector<Thread> const after { { 11, "audio", 0.75, 52 }, { 10, "host", 2.0, 125 }, { 13, "new", 0.125, 3 } };
	struct Case
	{
		int tid;
		double cpu_s;
		long nbr_runs;
	};
	// Thread 10 gives 2.0 - 1.5 = 0.5 s and 125 - 100 = 25 runs; 13 has no earlier reading and
	// keeps its full figures.
	Case const case_arr[] = { { 10, 0.5, 25 }, { 11, 0.5, 12 }, { 13, 0.125, 3 } };
	std::vector<Thread> const diff = ThreadUsage::since(before, after);
	EXPECT_EQ(diff.size(), 3u);
	EXPECT_EQ(find_tid(diff, 12), nullptr);
	for (Case const& c : case_arr)
	{
		Thread const* const t_ptr = find_tid(diff, c.tid);
		ASSERT_NE(t_ptr, nullptr) << c.tid;
		EXPECT_DOUBLE_EQ(t_ptr->cpu_s, c.cpu_s) << c.tid;
		EXPECT_EQ(t_ptr->nbr_runs, c.nbr_runs) << c.tid;
	}
}

}  // namespace
