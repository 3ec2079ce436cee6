#pragma once

#include "brn/util/Delegate.h"

#include <atomic>

namespace brn::task
{

class Event;
class RunLoopBase;

// A named receiver on one run loop. Its owner binds the callbacks it needs
// (empty ones are skipped), then adds it to the loop on the loop's thread; any
// thread may send it events, which arrive on that thread.
class Observer
{
public:
	explicit Observer(char const* name);
	virtual ~Observer() = default;

	Observer(Observer const&) = delete;
	Observer& operator=(Observer const&) = delete;

	char const* get_name() const { return _name; }
	RunLoopBase* get_loop() const { return _loop_ptr.load(); }

	// Observers of a loop are called in increasing order (stable).
	void set_order(float order) { _order = order; }
	float get_order() const { return _order; }

	// Called by the loop's add and remove.
	void attach(RunLoopBase& loop);
	void detach(RunLoopBase& loop);

	util::Delegate& use_enter_cb() { return _enter_cb; }
	util::Delegate& use_exit_cb() { return _exit_cb; }
	util::Delegate& use_pre_cb() { return _pre_cb; }
	util::Delegate& use_post_cb() { return _post_cb; }
	// Bound to a member taking Event&.
	util::Delegate& use_event_cb() { return _event_cb; }

	void receive_enter() { _enter_cb.signal(); }
	void receive_exit() { _exit_cb.signal(); }
	void receive_pre() { _pre_cb.signal(); }
	void receive_post() { _post_cb.signal(); }
	void receive_event(Event& event);

	// Any thread. Without a loop, or to a loop that is gone, the event goes
	// straight back to the pool.
	void send(Event& event);

private:
	char const* _name;
	std::atomic<RunLoopBase*> _loop_ptr { nullptr };
	float _order = 0;
	util::Delegate _enter_cb;
	util::Delegate _exit_cb;
	util::Delegate _pre_cb;
	util::Delegate _post_cb;
	util::Delegate _event_cb;
};

}  // namespace brn::task
