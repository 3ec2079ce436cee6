/*
 * Tracks which loops are live and which thread each was pushed on, and forwards events and alarms
 * to live loops only. Posting happens under the read lock, so several threads can post at once
 * while pop_current has to wait for them. A loop must therefore be popped before it is destroyed.
 */
#include "brn/task/RunLoopManager.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/task/Event.h"
#include "brn/task/RunLoopBase.h"

namespace brn::task
{

namespace
{

class ReadLock
{
public:
	explicit ReadLock(sys::ReadWriteLock const& lock) : _lock(lock) { _lock.lock_read(); }
	~ReadLock() { _lock.unlock_read(); }
	ReadLock(ReadLock const&) = delete;
	ReadLock& operator=(ReadLock const&) = delete;
private:
	sys::ReadWriteLock const& _lock;
};

class WriteLock
{
public:
	explicit WriteLock(sys::ReadWriteLock const& lock) : _lock(lock) { _lock.lock_write(); }
	~WriteLock() { _lock.unlock_write(); }
	WriteLock(WriteLock const&) = delete;
	WriteLock& operator=(WriteLock const&) = delete;
private:
	sys::ReadWriteLock const& _lock;
};

}  // namespace

void RunLoopManager::push_current(RunLoopBase& loop)
{
	const long thread_id = sys::ThreadMgr::get_current_thread_id();
	WriteLock lock(_lock);
	_thread_map [thread_id].push_back(&loop);
	_live_set.insert(&loop);
}

// Drops the thread's last loop without comparing it to the argument, so pops must come on the
// pushing thread, in reverse order of the pushes.
void RunLoopManager::pop_current(RunLoopBase& loop)
{
	const long thread_id = sys::ThreadMgr::get_current_thread_id();
	WriteLock lock(_lock);
	auto it = _thread_map.find(thread_id);
	if (it != _thread_map.end())
	{
		if (! it->second.empty())
		{
			it->second.pop_back();
		}
		if (it->second.empty())
		{
			_thread_map.erase(it);
		}
	}
	_live_set.erase(&loop);
}

void RunLoopManager::send(RunLoopBase* loop_ptr, Event& event)
{
	{
		ReadLock lock(_lock);
		if (_live_set.count(loop_ptr) != 0)
		{
			// Still under the lock: the loop cannot leave the live set during the call.
			loop_ptr->send(event);
			return;
		}
	}
	event.return_cell();
}

void RunLoopManager::timer_fired(std::pair<RunLoopBase*, Timer*> const& alarm)
{
	ReadLock lock(_lock);
	// The event is made only for a live loop, so there is nothing to return otherwise.
	if (_live_set.count(alarm.first) != 0)
	{
		alarm.first->timer_fired(alarm.second);
	}
}

}  // namespace brn::task
