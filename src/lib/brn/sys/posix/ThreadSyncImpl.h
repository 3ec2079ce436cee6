#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace brn::sys
{

// Counter, mutex and condition behind ThreadSync. The count is read and
// changed only under the mutex and never goes below 0.
class ThreadSyncImpl
{
public:
	ThreadSyncImpl() = default;
	virtual ~ThreadSyncImpl() = default;

	ThreadSyncImpl(ThreadSyncImpl const&) = delete;
	ThreadSyncImpl& operator=(ThreadSyncImpl const&) = delete;

	void signal(int count);
	bool wait(double timeout_s);

	// Wakes every waiter so that a killed thread among them sees its request.
	void wake_all();

private:
	std::mutex _mutex;
	std::condition_variable _cond;
	int32_t _count = 0;
};

}  // namespace brn::sys
