#pragma once

#include <atomic>
#include <mutex>

#include <pthread.h>

namespace brn::sys
{

class ThreadBase;
class ThreadSyncImpl;

// A POSIX thread running the owner's do_run. kill() sets a request that the
// thread's blocking points (ThreadSync waits) turn into an unwinding of the
// body, wakes the wait in progress, and joins.
class ThreadBaseImpl
{
public:
	// Registers a wait of the calling thread so that kill() can wake it; throws
	// ThreadBase::KillSignal when the thread is already asked to end.
	class WaitScope
	{
	public:
		WaitScope(ThreadBaseImpl* thread_ptr, ThreadSyncImpl& sync);
		~WaitScope();
		WaitScope(WaitScope const&) = delete;
		WaitScope& operator=(WaitScope const&) = delete;
	private:
		ThreadBaseImpl* _thread_ptr;
	};

	explicit ThreadBaseImpl(ThreadBase& owner);
	virtual ~ThreadBaseImpl();

	ThreadBaseImpl(ThreadBaseImpl const&) = delete;
	ThreadBaseImpl& operator=(ThreadBaseImpl const&) = delete;

	int run();
	void kill();

	bool is_kill_requested() const { return _kill_flag.load(); }

	// The object of the calling thread, null outside ThreadBase threads.
	static ThreadBaseImpl* get_current() { return _cur_ptr; }

private:
	static void* dispatch_and_run(void* arg_ptr);

	ThreadBase& _owner;
	pthread_t _thread {};
	bool _handle_flag = false;
	std::atomic<bool> _kill_flag { false };
	std::mutex _wait_mutex;
	ThreadSyncImpl* _wait_sync_ptr = nullptr;

	static thread_local ThreadBaseImpl* _cur_ptr;
};

}  // namespace brn::sys
