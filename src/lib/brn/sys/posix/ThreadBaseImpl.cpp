/*
 * Runs an owner's do_run in a POSIX thread and ends it on request. The new thread records its
 * object in _cur_ptr, where its waits find it; kill sets the flag, wakes the registered wait and
 * joins, while the body leaves by KillSignal.
 */
#include "brn/sys/posix/ThreadBaseImpl.h"

#include "brn/sys/ThreadBase.h"
#include "brn/sys/posix/ThreadSyncImpl.h"
#include "brn/zlog/LogMsg.h"

namespace brn::sys
{

thread_local ThreadBaseImpl* ThreadBaseImpl::_cur_ptr = nullptr;

ThreadBaseImpl::WaitScope::WaitScope(ThreadBaseImpl* thread_ptr, ThreadSyncImpl& sync)
:	_thread_ptr(thread_ptr)
{
	if (_thread_ptr != nullptr)
	{
		// The check and the registration share the lock kill takes, so a request is either seen
		// here or finds the wait and wakes it.
		std::lock_guard<std::mutex> lock(_thread_ptr->_wait_mutex);
		if (_thread_ptr->is_kill_requested())
		{
			throw ThreadBase::KillSignal();
		}
		_thread_ptr->_wait_sync_ptr = &sync;
	}
}

ThreadBaseImpl::WaitScope::~WaitScope()
{
	if (_thread_ptr != nullptr)
	{
		// Holds the wait back until a kill under way has finished with the sync object.
		std::lock_guard<std::mutex> lock(_thread_ptr->_wait_mutex);
		_thread_ptr->_wait_sync_ptr = nullptr;
	}
}

ThreadBaseImpl::ThreadBaseImpl(ThreadBase& owner)
:	_owner(owner)
{
}

ThreadBaseImpl::~ThreadBaseImpl()
{
	kill();
}

int ThreadBaseImpl::run()
{
	if (_handle_flag)
	{
		return 0;
	}
	_kill_flag = false;
	const int ret = pthread_create(&_thread, nullptr, &dispatch_and_run, this);
	if (ret != 0)
	{
		// pthread_create returns a positive error number, handed on negated.
		return -ret;
	}
	_handle_flag = true;
	return 0;
}

void ThreadBaseImpl::kill()
{
	if (! _handle_flag)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> lock(_wait_mutex);
		_kill_flag = true;
		if (_wait_sync_ptr != nullptr)
		{
			_wait_sync_ptr->wake_all();
		}
	}
	_owner.do_request_kill();
	_handle_flag = false;
	if (pthread_equal(pthread_self(), _thread))
	{
		// Killed from its own body: it unwinds at its next blocking point.
		pthread_detach(_thread);
		// The flag stays set, as the body has yet to see it.
		return;
	}
	pthread_join(_thread, nullptr);
	_kill_flag = false;
}

void* ThreadBaseImpl::dispatch_and_run(void* arg_ptr)
{
	auto* const impl_ptr = static_cast<ThreadBaseImpl*>(arg_ptr);
	_cur_ptr = impl_ptr;
	try
	{
		impl_ptr->_owner.do_run();
	}
	catch (ThreadBase::KillSignal const&)
	{
		// The requested end.
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_PANIC, "ThreadBaseImpl::dispatch_and_run : unhandled exception");
	}
	_cur_ptr = nullptr;
	return nullptr;
}

}  // namespace brn::sys
