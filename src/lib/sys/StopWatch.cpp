/*
 * Takes the first reading at construction and gives the same value to _impl as its calibration
 * start.
 */
#include "sys/StopWatch.h"

namespace sys
{

StopWatch::StopWatch()
{
	start();
}

StopWatch::StopWatch(StopWatchImpl::CounterFnc counter_fnc_ptr, float clk_freq)
:	_impl(counter_fnc_ptr, clk_freq)
{
	start();
}

void StopWatch::start()
{
	_last_reading = _impl.read_counter();
	_prev_reading = 0;
	_impl.start(_last_reading);
}

}  // namespace sys
