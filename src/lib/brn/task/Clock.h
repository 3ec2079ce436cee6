#pragma once

#include "brn/conc/CellPool.h"
#include "brn/conc/LockFreeQueue.h"
#include "brn/sys/ThreadBase.h"
#include "brn/sys/ThreadSync.h"
#include "brn/util/SingletonBase.h"

#include <cstdint>
#include <map>
#include <utility>

namespace brn::task
{

class RunLoopBase;
class Timer;

// The timer thread: keeps the deadlines of every timer of every loop and posts
// timer-fired events into the loops through the run-loop manager. Loops never
// block on it: they post requests into its lock-free queue. Time is the
// reliable timer's, so a replaced clock source drives it in tests. Creating the
// singleton starts the thread.
class Clock
:	public util::SingletonBase<Clock>
,	public sys::ThreadBase
{
public:
	enum Kind : int32_t
	{
		Kind_BIND = 0,
		Kind_UNBIND
	};

	// A request to the timer thread.
	class Event
	{
	public:
		int32_t _kind = Kind_BIND;
		double _deadline = 0;  // bind only
		RunLoopBase* _loop_ptr = nullptr;
		Timer* _timer_ptr = nullptr;
	};

	static constexpr uint32_t INITIAL_CAPACITY = 2;

	Clock();
	~Clock() override;

	// Any thread; never block.
	void bind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr, double delay_s);
	void unbind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr);

	// Ends the timer thread.
	void release();

protected:
	void do_run() override;

private:
	typedef conc::LockFreeCell<Event> CellType;

	void post(int32_t kind, double deadline, RunLoopBase* loop_ptr, Timer* timer_ptr);
	void process_queue();
	void process_remove(Event const& request);

	// Timer thread only; equal deadlines keep their insertion order.
	std::multimap<double, std::pair<RunLoopBase*, Timer*>> _deadline_map;
	sys::ThreadSync _wake_up;
	conc::CellPool<Event> _pool;
	conc::LockFreeQueue<Event> _request_queue;
};

}  // namespace brn::task
