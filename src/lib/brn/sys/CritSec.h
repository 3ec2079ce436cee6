#pragma once

namespace brn::sys
{

class Mutex;

// Scoped lock. enter() and leave() are idempotent; the object belongs to one thread.
class CritSec
{
public:
	CritSec(Mutex& mutex, bool enter_now);
	virtual ~CritSec();

	CritSec(CritSec const&) = delete;
	CritSec& operator=(CritSec const&) = delete;

	void enter();
	void leave();
	bool is_entered() const { return _entered_flag; }

private:
	Mutex& _mutex;
	bool _entered_flag = false;
};

}  // namespace brn::sys
