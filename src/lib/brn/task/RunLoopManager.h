#pragma once

#include "brn/sys/ReadWriteLock.h"
#include "brn/util/SingletonBase.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace brn::task
{

class Event;
class RunLoopBase;
class Timer;

// Knows which loops are alive and is the only way into a loop from an observer
// or the timer thread. Posting holds the read lock across the whole delivery,
// so once pop_current has returned no new event reaches that loop.
class RunLoopManager : public util::SingletonBase<RunLoopManager>
{
public:
	RunLoopManager() = default;
	~RunLoopManager() override = default;

	RunLoopManager(RunLoopManager const&) = delete;
	RunLoopManager& operator=(RunLoopManager const&) = delete;

	void push_current(RunLoopBase& loop);
	// Matches an earlier push_current of the same loop on the same thread.
	void pop_current(RunLoopBase& loop);

	// An event that does not reach a live loop goes back to the pool.
	void send(RunLoopBase* loop_ptr, Event& event);
	void timer_fired(std::pair<RunLoopBase*, Timer*> const& alarm);

private:
	sys::ReadWriteLock _lock;
	std::map<long, std::vector<RunLoopBase*>> _thread_map;
	std::set<RunLoopBase*> _live_set;
};

}  // namespace brn::task
