#pragma once

#include "brn/conc/LockFreeQueue.h"
#include "brn/sys/ThreadSync.h"
#include "brn/task/Event.h"

#include <atomic>
#include <cstdint>
#include <list>

namespace brn::task
{

class Observer;
class Timer;

// A thread's loop of events. Any thread may post; the owner thread drains the
// queue in passes, dispatching each event to an observer, a timer or the loop
// itself, and brackets every pass with the observers' pre and post callbacks.
// Observers and timers are added, removed and called on the owner thread only.
//
// An exception that escapes a callback is logged and the pass goes on.
class RunLoopBase
{
public:
	// First item of every queued event.
	enum EventType : int32_t
	{
		EventType_OBSERVER = 0,  // then the target Observer*, then the sender's items
		EventType_TIMER_FIRED,   // then the Timer*
		EventType_STOP
	};

	RunLoopBase();
	virtual ~RunLoopBase();

	RunLoopBase(RunLoopBase const&) = delete;
	RunLoopBase& operator=(RunLoopBase const&) = delete;

	// False once the loop has ended.
	bool run();
	// Any thread. From another thread, returns when the owner's next run call
	// after this one has finished.
	void stop();

	// Any thread; the manager's way in.
	void send(Event& event);
	void enqueue(Event& event);
	void timer_fired(Timer* timer_ptr);

	void add(Observer& observer);
	void remove(Observer& observer);
	void add(Timer& timer);
	void remove(Timer& timer);

	// One pass, driven by the subclasses. process_pre is false (and does
	// nothing) inside a pass already running.
	bool process_pre();
	void process();
	void process_post();
	bool is_processing_event() const { return _processing_flag; }

	void release();

	virtual double get_time() const = 0;

protected:
	virtual bool do_run() = 0;
	virtual void do_stop() = 0;
	// Wakes the owner after an enqueue into an empty queue; any thread.
	virtual void do_signal() = 0;
	virtual void do_update_time() = 0;

private:
	enum State
	{
		State_NEW = 0,
		State_ACTIVE,
		State_REMOVED
	};

	template <class T>
	class Binding
	{
	public:
		T* _ptr;
		State _state;
	};
	typedef Binding<Observer> ObserverBnd;
	typedef Binding<Timer> TimerBnd;

	template <class T>
	static void mark_new(std::list<Binding<T>>& bnd_list, T* ptr);
	template <class T>
	static T* find_listed(std::list<Binding<T>> const& bnd_list, T* ptr);
	template <class T>
	static bool mark_removed(std::list<Binding<T>>& bnd_list, T* ptr);
	void dispatch(Event& event);
	void process_event(Event& event);
	void process_timer_fired(Event& event);
	void process_stop(Event& event);
	void sync_observers();
	void call_observers_pre();
	void call_observers_post();
	void drop_latent_events();
	template <class F>
	void drain_queue(F const& use);
	template <class F>
	void call_guarded(char const* what, F const& fnc);

	std::atomic<long> _owner_thread;
	std::list<ObserverBnd> _observer_list;
	std::list<TimerBnd> _timer_list;
	bool _owner_unset_flag = true;
	sys::ThreadSync _stop_sync;
	// Threads waiting in stop(); each gets its own signal.
	std::atomic<int32_t> _nbr_stop_waiters { 0 };
	bool _processing_flag = false;
	std::atomic<int32_t> _nbr_pending { 0 };
	conc::LockFreeQueue<Event> _queue;
};

}  // namespace brn::task
