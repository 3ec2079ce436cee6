/*
 * Passes events to a callback on the loop's thread and routes sends through the manager, which
 * checks that the loop is still live.
 */
#include "brn/task/Observer.h"

#include "brn/task/Event.h"
#include "brn/task/RunLoopManager.h"

namespace brn::task
{

Observer::Observer(char const* name)
:	_name(name)
{
}

void Observer::attach(RunLoopBase& loop)
{
	_loop_ptr.store(&loop);
}

void Observer::detach(RunLoopBase& /*loop*/)
{
	_loop_ptr.store(nullptr);
}

void Observer::receive_event(Event& event)
{
	_event_cb.signal(event);
}

void Observer::send(Event& event)
{
	RunLoopBase* const loop_ptr = _loop_ptr.load();
	if (loop_ptr == nullptr)
	{
		event.return_cell();
		return;
	}
	// The loop adds its event type in front of this pointer later, so it reads type, observer,
	// then the sender's items.
	event.push_front(this);
	RunLoopManager::use_instance().send(loop_ptr, event);
}

}  // namespace brn::task
