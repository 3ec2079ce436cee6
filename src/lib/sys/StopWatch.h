#pragma once

#include "sys/StopWatchImpl.h"

#include <cstdint>

namespace sys
{

// Measures short stretches in processor cycles; get_clk() / get_clk_freq()
// is the time between the last two captures in seconds.
class StopWatch
{
public:
	StopWatch();
	StopWatch(StopWatchImpl::CounterFnc counter_fnc_ptr, float clk_freq);

	// Audio thread: one counter read, no allocation.
	void capture()
	{
		_prev_reading = _last_reading;
		_last_reading = _impl.read_counter();
	}
	std::uint64_t get_clk() const { return _impl.convert(_last_reading - _prev_reading); }
	double get_clk_freq() const { return _impl.get_clk_freq(); }

private:
	void start();

	std::uint64_t _last_reading = 0;
	std::uint64_t _prev_reading = 0;
	StopWatchImpl _impl;
};

}  // namespace sys
