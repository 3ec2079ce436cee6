/*
 * Checks ThreadSync as a counting signal, then ReadWriteLock. A wait returns false when it
 * consumed a signal and true when its limit ran out; a limit of -1 never runs out and 0 only
 * polls.
 */
#include "brn/sys/ReadWriteLock.h"
#include "brn/sys/ThreadSync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using brn::sys::ReadWriteLock;
using brn::sys::ThreadSync;

TEST(ThreadSync, counts_below_one_change_nothing)
{
	ThreadSync sync;
	sync.signal(0);
	sync.signal(-3);
	EXPECT_TRUE(sync.wait(0));
}

TEST(ThreadSync, stored_signals_are_consumed_one_per_wait)
{
	ThreadSync sync;
	sync.signal(1);
	sync.signal(1);
	EXPECT_FALSE(sync.wait(-1));
	EXPECT_FALSE(sync.wait(-1));
	EXPECT_TRUE(sync.wait(0));

	// One call stores three counts, so three polls succeed and the fourth finds nothing.
	sync.signal(3);
	EXPECT_FALSE(sync.wait(0));
	EXPECT_FALSE(sync.wait(0));
	EXPECT_FALSE(sync.wait(0));
	EXPECT_TRUE(sync.wait(0));
}

TEST(ThreadSync, a_timed_wait_ends_at_its_deadline_without_consuming)
{
	ThreadSync sync;
	// Taken before the wait begins, so the measured time includes the whole wait and cannot come
	// out short of it.
	const auto start = std::chrono::steady_clock::now();
	EXPECT_TRUE(sync.wait(0.05));
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
	sync.signal(1);
	EXPECT_FALSE(sync.wait(0.05));
}

TEST(ThreadSync, a_signal_from_another_thread_ends_an_unlimited_wait)
{
	ThreadSync to_worker;
	ThreadSync to_main;
	std::atomic<int> value { 0 };
	std::thread worker([&] () {
		EXPECT_FALSE(to_worker.wait(-1));
		value = 42;
		to_main.signal(1);
	});
	to_worker.signal(1);
	EXPECT_FALSE(to_main.wait(-1));
	EXPECT_EQ(42, value.load());
	worker.join();
}

TEST(ThreadSync, each_signal_wakes_one_of_several_waiters)
{
	constexpr int NBR_WAITERS = 8;
	ThreadSync sync;
	ThreadSync done;
	std::atomic<int> nbr_woken { 0 };
	std::vector<std::thread> thread_arr;
	for (int i = 0; i < NBR_WAITERS; ++i)
	{
		thread_arr.emplace_back([&] () {
			sync.wait(-1);
			++ nbr_woken;
			done.signal(1);
		});
	}
	for (int i = 0; i < NBR_WAITERS; ++i)
	{
		// The next signal is sent only after a waiter has reported back. The waiter counts itself
		// before signalling done, so the count is exactly i + 1 unless one signal woke several.
		sync.signal(1);
		EXPECT_FALSE(done.wait(-1));
		EXPECT_EQ(i + 1, nbr_woken.load());
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
}

TEST(ThreadSync, one_signal_of_several_counts_wakes_as_many_waiters)
{
	constexpr int NBR_WAITERS = 4;
	ThreadSync sync;
	std::atomic<int> nbr_woken { 0 };
	std::vector<std::thread> thread_arr;
	for (int i = 0; i < NBR_WAITERS; ++i)
	{
		thread_arr.emplace_back([&] () {
			sync.wait(-1);
			++ nbr_woken;
		});
	}
	// Let them all fall asleep first.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	sync.signal(NBR_WAITERS);
	// The joins return only if all four waiters got a count; a lost one would show as a hang, not
	// as a failed check.
	for (auto& t : thread_arr)
	{
		t.join();
	}
	EXPECT_EQ(NBR_WAITERS, nbr_woken.load());
}

TEST(ReadWriteLock, readers_share_and_a_writer_is_alone)
{
	const ReadWriteLock lock;
	lock.lock_read();
	lock.lock_read();  // a second reader gets in at once
	std::atomic<bool> writer_in { false };
	ThreadSync writer_started;
	std::thread writer([&] () {
		writer_started.signal(1);
		lock.lock_write();
		writer_in = true;
		lock.unlock_write();
	});
	writer_started.wait(-1);
	// Holds whether or not the writer has reached lock_write yet, since both read locks are still
	// held.
	EXPECT_FALSE(writer_in.load());
	lock.unlock_read();
	lock.unlock_read();
	writer.join();
	EXPECT_TRUE(writer_in.load());
}
