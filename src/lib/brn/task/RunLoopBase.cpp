/*
 * Runs one thread's event loop in passes. Posting threads put a type item first in each event,
 * queue it and wake the owner when needed. A pass updates the time, brings the observer list up to
 * date, calls the pre callbacks, drains and dispatches the queue, then calls the post callbacks.
 * Removal only marks list entries, so callbacks may add and remove while a list is being walked.
 * Targets travel as pointers and are looked up in the lists before use.
 */
#include "brn/task/RunLoopBase.h"

#include "brn/conc/LockFreeCell.h"
#include "brn/sys/ThreadBase.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/task/EventProvider.h"
#include "brn/task/Observer.h"
#include "brn/task/Timer.h"
#include "brn/zlog/LogMsg.h"

#include <exception>

namespace brn::task
{

RunLoopBase::RunLoopBase()
:	_owner_thread(sys::ThreadMgr::get_invalid_thread_id())
{
	// The events left in the queue go back to the provider's pool when this loop
	// is deleted: made first, a global provider outlives a global loop.
	EventProvider::use_instance();
}

// The subclass part is already gone here, so release must not reach the pure virtual functions; it
// only drains the queue.
RunLoopBase::~RunLoopBase()
{
	release();
}

bool RunLoopBase::run()
{
	if (_owner_unset_flag)
	{
		_owner_thread.store(sys::ThreadMgr::get_current_thread_id());
		_owner_unset_flag = false;
	}
	const bool result = do_run();
	// A true result keeps the owner for the next call; after false, another thread may run the
	// loop and become its owner.
	if (! result)
	{
		_owner_thread.store(sys::ThreadMgr::get_invalid_thread_id());
		_owner_unset_flag = true;
	}
	const int32_t nbr_waiters = _nbr_stop_waiters.exchange(0);
	_stop_sync.signal(nbr_waiters);
	return result;
}

// The owner must not wait, since only its own run call could release it. Other threads count
// themselves before posting; otherwise run could finish without seeing them and leave them
// waiting.
void RunLoopBase::stop()
{
	const bool waiter_flag = (_owner_thread.load() != sys::ThreadMgr::get_current_thread_id());
	if (waiter_flag)
	{
		++ _nbr_stop_waiters;
	}
	Event& event = Event::get("void brn::task::RunLoopBase::stop()");
	event.push(EventType_STOP);
	enqueue(event);
	if (waiter_flag)
	{
		_stop_sync.wait(-1);
	}
}

void RunLoopBase::send(Event& event)
{
	event.push_front(EventType_OBSERVER);
	enqueue(event);
}

void RunLoopBase::enqueue(Event& event)
{
	if (! event.enqueue_into(_queue))
	{
		return;
	}
	// Only the event that makes the queue non-empty wakes the owner: one pass
	// drains everything. A pass may dequeue before the count goes up, hence <= 0.
	if (_nbr_pending.fetch_add(1) <= 0)
	{
		// If the owner dequeues first, the count goes from 0 to -1; fetch_add then returns -1 and
		// the signal is still sent, perhaps for a queue that is already empty.
		do_signal();
	}
}

void RunLoopBase::timer_fired(Timer* timer_ptr)
{
	Event& event = Event::get("void brn::task::RunLoopBase::timer_fired(brn::task::Timer*)");
	event.push(EventType_TIMER_FIRED);
	event.push(timer_ptr);
	enqueue(event);
}

void RunLoopBase::add(Observer& observer)
{
	mark_new(_observer_list, &observer);
	observer.attach(*this);
	observer.receive_enter();
}

// Exit runs before detaching, so the callback still sees its loop. A second removal finds no
// unremoved entry and does nothing.
void RunLoopBase::remove(Observer& observer)
{
	if (mark_removed(_observer_list, &observer))
	{
		observer.receive_exit();
		observer.detach(*this);
	}
}

void RunLoopBase::add(Timer& timer)
{
	mark_new(_timer_list, &timer);
	timer.attach(*this);
}

void RunLoopBase::remove(Timer& timer)
{
	if (mark_removed(_timer_list, &timer))
	{
		timer.detach(*this);
	}
}

template <class T>
void RunLoopBase::mark_new(std::list<Binding<T>>& bnd_list, T* ptr)
{
	// A listed entry is revived in its place.
	for (Binding<T>& bnd : bnd_list)
	{
		if (bnd._ptr == ptr)
		{
			bnd._state = State_NEW;
			return;
		}
	}
	bnd_list.push_back(Binding<T> { ptr, State_NEW });
}

// Compares addresses without following the pointer, so an event may name an observer or timer that
// no longer exists. Null, which a mismatched pop yields, is never listed because add takes
// references.
template <class T>
T* RunLoopBase::find_listed(std::list<Binding<T>> const& bnd_list, T* ptr)
{
	for (Binding<T> const& bnd : bnd_list)
	{
		if (bnd._state != State_REMOVED && bnd._ptr == ptr)
		{
			return ptr;
		}
	}
	return nullptr;
}

template <class T>
bool RunLoopBase::mark_removed(std::list<Binding<T>>& bnd_list, T* ptr)
{
	for (Binding<T>& bnd : bnd_list)
	{
		if (bnd._ptr == ptr && bnd._state != State_REMOVED)
		{
			bnd._state = State_REMOVED;
			return true;
		}
	}
	return false;
}

// On false the caller must skip the rest of the pass. The time is updated first so that the pre
// callbacks already see the new one.
bool RunLoopBase::process_pre()
{
	if (_processing_flag)
	{
		return false;
	}
	_processing_flag = true;
	do_update_time();
	sync_observers();
	call_observers_pre();
	return true;
}

void RunLoopBase::process()
{
	// Events that arrive during the pass are taken too.
	drain_queue([this] (Event& event) {
		try
		{
			dispatch(event);
		}
		catch (sys::ThreadBase::KillSignal const&)
		{
			// Rethrowing bypasses the return below, so the event goes back here.
			event.return_cell();
			throw;
		}
		catch (std::exception const& e)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception while handling event %1%: %2%", event.get_name(), e.what());
		}
		catch (...)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception while handling event %1%.", event.get_name());
		}
		event.return_cell();
	});
}

void RunLoopBase::process_post()
{
	call_observers_post();
	_processing_flag = false;
}

void RunLoopBase::release()
{
	drop_latent_events();
}

void RunLoopBase::dispatch(Event& event)
{
	// Checked before popping: a mismatched pop gives 0, which is EventType_OBSERVER, and would
	// pass for an observer event.
	if (! event.check_type<EventType>())
	{
		return;
	}
	switch (event.pop<EventType>())
	{
	case EventType_OBSERVER:
		process_event(event);
		break;
	case EventType_TIMER_FIRED:
		process_timer_fired(event);
		break;
	case EventType_STOP:
		process_stop(event);
		break;
	default:
		break;
	}
}

void RunLoopBase::process_event(Event& event)
{
	Observer* const observer_ptr = find_listed(_observer_list, event.pop<Observer*>());
	if (observer_ptr != nullptr)
	{
		observer_ptr->receive_event(event);
	}
}

void RunLoopBase::process_timer_fired(Event& event)
{
	// Removed after its alarm was posted: ignored.
	Timer* const timer_ptr = find_listed(_timer_list, event.pop<Timer*>());
	if (timer_ptr != nullptr)
	{
		timer_ptr->receive_fire();
	}
}

void RunLoopBase::process_stop(Event& /*event*/)
{
	for (ObserverBnd& bnd : _observer_list)
	{
		if (bnd._state != State_REMOVED)
		{
			// Guarded, so that one failing exit callback keeps neither the other observers from
			// theirs nor the loop from stopping.
			call_guarded("exit", [&bnd] () { bnd._ptr->receive_exit(); });
		}
	}
	do_stop();
}

// Runs before the pre callbacks, when this pass is not yet walking the list, so erasing and
// sorting are possible.
void RunLoopBase::sync_observers()
{
	bool new_flag = false;
	for (auto it = _observer_list.begin(); it != _observer_list.end(); )
	{
		if (it->_state == State_REMOVED)
		{
			it = _observer_list.erase(it);
			continue;
		}
		if (it->_state == State_NEW)
		{
			it->_state = State_ACTIVE;
			new_flag = true;
		}
		++ it;
	}
	// Without a new entry there is no sort, so set_order on an observer already listed takes
	// effect only when a later pass finds a new one.
	if (new_flag)
	{
		// Stable: among equal orders the observer added first comes first.
		_observer_list.sort([] (ObserverBnd const& a, ObserverBnd const& b) {
			return a._ptr->get_order() < b._ptr->get_order();
		});
	}
}

void RunLoopBase::call_observers_pre()
{
	for (ObserverBnd& bnd : _observer_list)
	{
		if (bnd._state != State_REMOVED)
		{
			call_guarded("pre", [&bnd] () { bnd._ptr->receive_pre(); });
		}
	}
}

void RunLoopBase::call_observers_post()
{
	for (ObserverBnd& bnd : _observer_list)
	{
		if (bnd._state != State_REMOVED)
		{
			call_guarded("post", [&bnd] () { bnd._ptr->receive_post(); });
		}
	}
}

void RunLoopBase::drop_latent_events()
{
	drain_queue([] (Event& event) {
		BRN_ZLOG(zlog::Debugger::Level_INFO, "event %1% dropped in run loop dtor", event.get_name());
		event.return_cell();
	});
}

template <class F>
void RunLoopBase::drain_queue(F const& use)
{
	for (;;)
	{
		Event::CellType* const cell_ptr = _queue.dequeue();
		if (cell_ptr == nullptr)
		{
			break;
		}
		// Counted down before the handler runs, so the count stays right even when a kill signal
		// leaves the loop from there.
		-- _nbr_pending;
		use(cell_ptr->_val);
	}
}

template <class F>
void RunLoopBase::call_guarded(char const* what, F const& fnc)
{
	try
	{
		fnc();
	}
	catch (sys::ThreadBase::KillSignal const&)
	{
		throw;
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in an observer's %1% callback: %2%", what, e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in an observer's %1% callback.", what);
	}
}

}  // namespace brn::task
