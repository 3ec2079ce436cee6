#pragma once

#include <memory>

namespace brn::sys
{

class ThreadSyncImpl;

// Counting signal. Signals given while nobody waits are kept; each is consumed
// by exactly one successful wait; a signal wakes one waiter. Any thread may
// signal and wait at the same time.
//
// A wait is a blocking point of a ThreadBase thread: when that thread is
// killed, the wait ends by unwinding its body (ThreadBase::KillSignal).
class ThreadSync
{
public:
	ThreadSync();
	virtual ~ThreadSync();

	ThreadSync(ThreadSync const&) = delete;
	ThreadSync& operator=(ThreadSync const&) = delete;

	// Counts below 1 are ignored.
	void signal(int count);

	// Negative time-out: no limit. False when a signal was consumed, true on
	// time-out (nothing consumed; a signal arriving in the same instant is left
	// for the next wait). The limit is a deadline: wake-ups that find nothing
	// do not lengthen the wait.
	bool wait(double timeout_s);

private:
	std::unique_ptr<ThreadSyncImpl> _impl_aptr;
};

}  // namespace brn::sys
