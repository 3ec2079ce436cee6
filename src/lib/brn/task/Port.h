#pragma once

#include "brn/conc/LockFreeQueue.h"
#include "brn/sys/ThreadSync.h"
#include "brn/task/Event.h"

namespace brn::task
{

// One-way mailbox for a thread without a run loop: sending never blocks,
// receiving blocks until an event is there. One receiving thread.
class Port
{
public:
	Port() = default;
	// Events still queued are logged and returned to the pool.
	virtual ~Port();

	Port(Port const&) = delete;
	Port& operator=(Port const&) = delete;

	void send(Event& event);
	// A handle on the oldest event; dropping it returns the event to the pool.
	// A blocking point of a killed ThreadBase thread.
	Event recv();

private:
	conc::LockFreeQueue<Event> _queue;
	sys::ThreadSync _sync;
};

}  // namespace brn::task
