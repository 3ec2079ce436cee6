#pragma once

#include <memory>

namespace brn::sys
{

class ThreadBaseImpl;

// A thread whose body the subclass supplies in do_run. Never joined by the
// owner: the end of a thread is learnt through the objects its body works with.
//
// kill() ends the thread cooperatively: the body is unwound (destructors run)
// from its next blocking point, a ThreadSync::wait, which throws KillSignal;
// do_request_kill lets a body that computes without blocking (a script) break
// off too. kill() returns once the body has been left. A subclass whose body
// uses its own members calls kill() in its destructor, before they go.
class ThreadBase
{
public:
	// Thrown by the blocking points of a killed thread; not a std::exception,
	// and a body that catches everything must let it pass.
	class KillSignal
	{
	};

	ThreadBase();
	virtual ~ThreadBase();

	ThreadBase(ThreadBase const&) = delete;
	ThreadBase& operator=(ThreadBase const&) = delete;

	// 0, or the platform's negative error code when no thread could be made.
	int run();
	void kill();

protected:
	virtual void do_run() = 0;
	// Called by kill() on the killing thread, before it waits for the body.
	virtual void do_request_kill() {}

private:
	friend class ThreadBaseImpl;

	std::unique_ptr<ThreadBaseImpl> _impl_aptr;
};

}  // namespace brn::sys
