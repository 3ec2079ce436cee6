#include "brn/task/Timer.h"

#include "brn/task/Clock.h"

namespace brn::task
{

Timer::Timer(char const* name)
:	_name(name)
{
}

void Timer::set_periodic(double period_s)
{
	_periodic_flag = 1;
	_period_s = period_s;
}

void Timer::attach(RunLoopBase& loop)
{
	_loop_ptr = &loop;
	Clock::use_instance().bind_alarm(_loop_ptr, this, _period_s);
}

void Timer::detach(RunLoopBase& /*loop*/)
{
	Clock::use_instance().unbind_alarm(_loop_ptr, this);
	_loop_ptr = nullptr;
}

void Timer::receive_fire()
{
	_fire_cb.signal();
	// The callback may have removed the timer: then it stays disarmed.
	if (_periodic_flag == 1 && _loop_ptr != nullptr)
	{
		Clock::use_instance().bind_alarm(_loop_ptr, this, _period_s);
	}
}

}  // namespace brn::task
