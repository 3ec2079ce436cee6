/*
 * Checks thread ids, the processor count and priority changes of ThreadMgr.
 */
#include "brn/sys/ThreadMgr.h"

#include <gtest/gtest.h>

#include <thread>

using brn::sys::ThreadMgr;

TEST(ThreadMgr, thread_ids_differ_between_threads_and_are_never_invalid)
{
	const long here = ThreadMgr::get_current_thread_id();
	long there = 0;
	std::thread t([&] { there = ThreadMgr::get_current_thread_id(); });
	// join makes the write to there visible before it is read.
	t.join();
	EXPECT_NE(here, there);
	EXPECT_NE(ThreadMgr::get_invalid_thread_id(), here);
	EXPECT_NE(ThreadMgr::get_invalid_thread_id(), there);
	EXPECT_EQ(0, ThreadMgr::get_invalid_thread_id());
}

TEST(ThreadMgr, counts_at_least_one_processor)
{
	EXPECT_GE(ThreadMgr::count_nbr_logical_proc(), 1);
}

TEST(ThreadMgr, lowering_priority_is_accepted)
{
	int res = 0;
	// Runs on a thread of its own, so the test program keeps its priority.
	std::thread t([&] { res = ThreadMgr::set_priority(ThreadMgr::Priority_LOW); });
	t.join();
	EXPECT_EQ(0, res);
}
