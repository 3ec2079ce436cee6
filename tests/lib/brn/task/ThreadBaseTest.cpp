/*
 * Runs bodies derived from ThreadBase on threads of their own and checks the ways they can end: by
 * returning, by being killed while blocked or busy, or through an escaping exception. The tests
 * meet the body at known points through ThreadSync members, then call kill and look at atomics the
 * body has left behind. A helper whose body uses its own members also calls kill in its
 * destructor.
 */
#include "brn/sys/ThreadBase.h"
#include "brn/sys/ThreadSync.h"
#include "brn/zlog/Debugger.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using brn::sys::ThreadBase;
using brn::sys::ThreadSync;

namespace
{

// Counts its own destructions, which shows from outside whether the stack of a killed body was
// unwound.
class Blocker
{
public:
	explicit Blocker(std::atomic<int>& nbr_destroyed) : _nbr_destroyed(nbr_destroyed) {}
	~Blocker() { ++ _nbr_destroyed; }
private:
	std::atomic<int>& _nbr_destroyed;
};

// Signals that it has started, then waits on a sync nobody signals.
class WaitingThread : public ThreadBase
{
public:
	// Killing here, not in a base destructor, matters: the syncs and atomics below are destroyed
	// before any base destructor runs, and the body still uses them.
	~WaitingThread() override { kill(); }

	ThreadSync _started;
	ThreadSync _never;
	std::atomic<int> _nbr_destroyed { 0 };
	std::atomic<bool> _after_wait { false };

protected:
	void do_run() override
	{
		Blocker blocker(_nbr_destroyed);
		_started.signal(1);
		_never.wait(-1);
		_after_wait = true;
	}
};

class CountingThread : public ThreadBase
{
public:
	~CountingThread() override { kill(); }
	ThreadSync _go;
	ThreadSync _done;
	std::atomic<int> _value { 0 };

protected:
	void do_run() override
	{
		_go.wait(-1);
		_value = 7;
		_done.signal(1);
	}
};

class ThrowingThread : public ThreadBase
{
public:
	~ThrowingThread() override { kill(); }
	ThreadSync _done;

protected:
	void do_run() override
	{
		// Signalled before the throw, so a test that wakes on it may still be ahead of the
		// exception.
		_done.signal(1);
		throw std::runtime_error("body failed");
	}
};

// Computes without ever blocking, like a running script; the kill request
// hook is how it is told to break off.
class ComputingThread : public ThreadBase
{
public:
	~ComputingThread() override { kill(); }
	ThreadSync _started;
	std::atomic<bool> _ended { false };

protected:
	void do_run() override
	{
		_started.signal(1);
		while (! _break_off.load())
		{
			std::this_thread::yield();
		}
		_ended = true;
	}

	// The flag is atomic because the body polls it while another thread asks for the kill.
	void do_request_kill() override { _break_off = true; }

private:
	std::atomic<bool> _break_off { false };
};

class IdleThread : public ThreadBase
{
protected:
	void do_run() override {}
};

}  // namespace

TEST(ThreadBase, runs_the_body_on_a_thread_of_its_own)
{
	CountingThread thread;
	EXPECT_EQ(0, thread.run());
	thread._go.signal(1);
	EXPECT_FALSE(thread._done.wait(-1));
	EXPECT_EQ(7, thread._value.load());
	// Finished: kill only releases the thread.
	thread.kill();
	// A repeated kill must be harmless, as the destructor adds yet another one.
	thread.kill();
}

TEST(ThreadBase, kill_unwinds_a_body_blocked_in_a_wait)
{
	WaitingThread thread;
	ASSERT_EQ(0, thread.run());
	thread._started.wait(-1);
	thread.kill();
	// kill returned after the body was left: its locals were destroyed and it
	// did not go on past the wait.
	EXPECT_EQ(1, thread._nbr_destroyed.load());
	EXPECT_FALSE(thread._after_wait.load());
}

TEST(ThreadBase, kill_before_the_body_reaches_its_wait_still_ends_it)
{
	// Without a wait on _started, the kill can land at a different point of the body each time;
	// twenty rounds vary the timing.
	for (int i = 0; i < 20; ++i)
	{
		WaitingThread thread;
		ASSERT_EQ(0, thread.run());
		thread.kill();
		EXPECT_FALSE(thread._after_wait.load());
	}
}

TEST(ThreadBase, an_escaping_exception_is_logged_once_at_panic_and_ends_the_thread)
{
	plx_test::LogCapture log;
	{
		ThrowingThread thread;
		ASSERT_EQ(0, thread.run());
		thread._done.wait(-1);
		thread.kill();
	}
	// The log is read after the thread object is gone, so nothing can be added to it any more.
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ(brn::zlog::Debugger::Level_PANIC, log.lines() [0].level);
	EXPECT_EQ("ThreadBaseImpl::dispatch_and_run : unhandled exception", log.lines() [0].msg);
}

TEST(ThreadBase, destroying_a_thread_never_started_does_nothing)
{
	IdleThread thread;
	thread.kill();
}

TEST(ThreadBase, kill_asks_a_body_that_never_blocks_to_break_off)
{
	ComputingThread thread;
	ASSERT_EQ(0, thread.run());
	thread._started.wait(-1);
	thread.kill();
	EXPECT_TRUE(thread._ended.load());
}
