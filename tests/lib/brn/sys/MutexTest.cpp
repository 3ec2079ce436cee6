/*
 * Checks Mutex and its scoped holder CritSec by asking, from a second thread, whether the mutex is
 * free. CritSec remembers whether it has entered, so repeated enter and leave calls lock and
 * unlock once.
 */
#include "brn/sys/CritSec.h"
#include "brn/sys/Mutex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using brn::sys::CritSec;
using brn::sys::Mutex;

namespace
{

bool try_lock_from_other_thread(Mutex& m)
{
	// pthread mutexes are owned per thread, so probe from a second thread.
	bool locked = false;
	std::thread t([&] {
		// The cast treats the Mutex as a pthread_mutex_t, so that must be the first thing in it. A
		// lock that is won is given back at once, so the probe changes nothing.
		locked = (pthread_mutex_trylock(reinterpret_cast<pthread_mutex_t*>(&m)) == 0);
		if (locked)
		{
			pthread_mutex_unlock(reinterpret_cast<pthread_mutex_t*>(&m));
		}
	});
	t.join();
	return locked;
}

}  // namespace

TEST(CritSec, not_entered_never_touches_the_mutex)
{
	Mutex m;
	{
		CritSec cs(m, false);
		EXPECT_FALSE(cs.is_entered());
		cs.leave();
		EXPECT_TRUE(try_lock_from_other_thread(m));
	}
	EXPECT_TRUE(try_lock_from_other_thread(m));
}

TEST(CritSec, enter_is_idempotent_and_one_leave_releases)
{
	Mutex m;
	CritSec cs(m, false);
	cs.enter();
	// A second lock here would block a plain mutex for good.
	cs.enter();
	EXPECT_TRUE(cs.is_entered());
	EXPECT_FALSE(try_lock_from_other_thread(m));
	cs.leave();
	EXPECT_FALSE(cs.is_entered());
	EXPECT_TRUE(try_lock_from_other_thread(m));
	cs.leave();
	EXPECT_TRUE(try_lock_from_other_thread(m));
}

TEST(CritSec, leaves_on_destruction)
{
	Mutex m;
	{
		CritSec cs(m, true);
		EXPECT_FALSE(try_lock_from_other_thread(m));
	}
	EXPECT_TRUE(try_lock_from_other_thread(m));
}

TEST(Mutex, copy_of_a_locked_mutex_is_unlocked_and_independent)
{
	Mutex a;
	a.lock();
	// The copy gets a mutex of its own, unlocked, though a is held.
	Mutex b(a);
	EXPECT_TRUE(try_lock_from_other_thread(b));
	b.lock();
	a.unlock();
	EXPECT_TRUE(try_lock_from_other_thread(a));
	EXPECT_FALSE(try_lock_from_other_thread(b));
	b.unlock();
}

TEST(Mutex, assignment_changes_neither)
{
	Mutex a;
	Mutex b;
	a.lock();
	b = a;
	EXPECT_FALSE(try_lock_from_other_thread(a));
	EXPECT_TRUE(try_lock_from_other_thread(b));
	a.unlock();
}

TEST(Mutex, serialises_threads)
{
	Mutex m;
	long counter = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; ++t)
	{
		threads.emplace_back([&] {
			for (int i = 0; i < 10000; ++i)
			{
				CritSec cs(m, true);
				// A plain long: without the lock, increments could get lost.
				++counter;
			}
		});
	}
	for (auto& t : threads)
	{
		t.join();
	}
	EXPECT_EQ(80000, counter);
}
