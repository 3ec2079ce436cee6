#include "brn/sys/posix/ThreadSyncImpl.h"

#include "brn/sys/ThreadBase.h"
#include "brn/sys/posix/ThreadBaseImpl.h"

#include <algorithm>
#include <chrono>

namespace brn::sys
{

void ThreadSyncImpl::signal(int count)
{
	// Notified under the lock: a released waiter may destroy this object as
	// soon as it returns. Several signals wake as many waiters.
	std::lock_guard<std::mutex> lock(_mutex);
	_count += count;
	if (count > 1)
	{
		_cond.notify_all();
	}
	else
	{
		_cond.notify_one();
	}
}

bool ThreadSyncImpl::wait(double timeout_s)
{
	ThreadBaseImpl* const thread_ptr = ThreadBaseImpl::get_current();
	ThreadBaseImpl::WaitScope scope(thread_ptr, *this);

	typedef std::chrono::steady_clock Clock;
	Clock::time_point deadline {};
	if (timeout_s >= 0)
	{
		// About 30 years: far enough to mean "no limit" without overflowing.
		const double limited_s = std::min(timeout_s, 1e9);
		deadline = Clock::now()
		         + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limited_s));
	}

	std::unique_lock<std::mutex> lock(_mutex);
	bool timed_out = false;
	while (_count == 0 && ! timed_out)
	{
		if (thread_ptr != nullptr && thread_ptr->is_kill_requested())
		{
			throw ThreadBase::KillSignal();
		}
		if (timeout_s < 0)
		{
			_cond.wait(lock);
		}
		else
		{
			timed_out = (_cond.wait_until(lock, deadline) == std::cv_status::timeout);
		}
	}
	if (timed_out)
	{
		return true;
	}
	-- _count;
	return false;
}

void ThreadSyncImpl::wake_all()
{
	{
		// Taken so that a waiter between its check and its sleep is not missed.
		std::lock_guard<std::mutex> lock(_mutex);
	}
	_cond.notify_all();
}

}  // namespace brn::sys
