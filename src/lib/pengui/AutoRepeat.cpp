/*
 * Compares the current time with a schedule: start sets the schedule and each test_event call
 * moves it forward, so start must come first on each press.
 */
#include "pengui/AutoRepeat.h"

#include "sys/fnc.h"

namespace pengui
{

AutoRepeat::AutoRepeat(double first_delay, double period)
:	_first_delay(first_delay)
,	_period(period)
{
}

void AutoRepeat::set_times(double first_delay, double period)
{
	_first_delay = first_delay;
	_period = period;
}

void AutoRepeat::start()
{
	double const now = sys::get_time_stamp();
	_start_time = now;
	// Placed one delay in the past so that the first test is due at once.
	_last_event_time = now - _first_delay;
	_repeating_flag = false;
}

bool AutoRepeat::test_event()
{
	double const now = sys::get_time_stamp();
	bool due_flag = false;
	double interval = _first_delay;
	do
	{
		if (_repeating_flag)
		{
			interval = _period;
		}
		if (now - 0.75 * interval > _last_event_time)
		{
			due_flag = true;
			_last_event_time += interval;
			// With the default delay and a press at 10 s, the first event leaves this false; the
			// next, from just after 10.1875 s, sets it and the period takes over.
			_repeating_flag = (now - 0.75 * _first_delay > _start_time);
		}
	}
	// An interval that is not positive would never let the catch-up end.
	while (interval > 0 && now - _last_event_time > 2 * interval);
	return due_flag;
}

}  // namespace pengui
