#include "brn/task/Clock.h"

#include "brn/conc/LockFreeCell.h"
#include "brn/sys/TimerReliable.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>

namespace brn::task
{

Clock::Clock()
{
	// The services the thread uses are made first, so they are deleted after it at
	// exit: this destructor wakes the thread, which reads the time once more.
	sys::TimerReliable::use_instance();
	RunLoopManager::use_instance();
	_pool.expand_to(INITIAL_CAPACITY);
	const int ret = run();
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "The timer thread could not be started (%1%).", ret);
	}
}

Clock::~Clock()
{
	// Before the members the thread works with go.
	release();
}

void Clock::bind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr, double delay_s)
{
	const double now = sys::TimerReliable::use_instance().get();
	post(Kind_BIND, now + delay_s, loop_ptr, timer_ptr);
}

void Clock::unbind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr)
{
	post(Kind_UNBIND, 0, loop_ptr, timer_ptr);
}

void Clock::release()
{
	kill();
}

void Clock::do_run()
{
	sys::TimerReliable& timer = sys::TimerReliable::use_instance();
	for (;;)
	{
		process_queue();
		double limit_s = -1;
		if (! _deadline_map.empty())
		{
			limit_s = std::max(_deadline_map.begin()->first - timer.get(), 0.0);
		}
		// A request posted meanwhile is counted, so it ends the wait at once.
		_wake_up.wait(limit_s);
		const double now = timer.get();
		while (! _deadline_map.empty() && _deadline_map.begin()->first <= now)
		{
			const auto alarm = _deadline_map.begin()->second;
			_deadline_map.erase(_deadline_map.begin());
			RunLoopManager::use_instance().timer_fired(alarm);
		}
	}
}

void Clock::post(int32_t kind, double deadline, RunLoopBase* loop_ptr, Timer* timer_ptr)
{
	CellType* const cell_ptr = _pool.take_cell();
	if (cell_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "No free timer request: the request pool cannot grow.");
		return;
	}
	Event& request = cell_ptr->_val;
	request._kind = kind;
	request._deadline = deadline;
	request._loop_ptr = loop_ptr;
	request._timer_ptr = timer_ptr;
	cell_ptr->_next.swap(nullptr);
	_request_queue.enqueue_chain(cell_ptr);
	_wake_up.signal(1);
}

void Clock::process_queue()
{
	for (;;)
	{
		CellType* const cell_ptr = _request_queue.dequeue();
		if (cell_ptr == nullptr)
		{
			break;
		}
		Event const& request = cell_ptr->_val;
		if (request._kind == Kind_BIND)
		{
			// After any equal deadlines: alarms armed together fire in order.
			_deadline_map.emplace(request._deadline, std::make_pair(request._loop_ptr, request._timer_ptr));
		}
		else if (request._kind == Kind_UNBIND)
		{
			process_remove(request);
		}
		_pool.put_cell(cell_ptr);
	}
}

void Clock::process_remove(Event const& request)
{
	for (auto it = _deadline_map.begin(); it != _deadline_map.end(); )
	{
		if (it->second.first == request._loop_ptr && it->second.second == request._timer_ptr)
		{
			it = _deadline_map.erase(it);
		}
		else
		{
			++ it;
		}
	}
}

}  // namespace brn::task
