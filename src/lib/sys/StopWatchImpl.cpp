/*
 * Converts counter ticks to cycles by comparing the counter's rate since the start with a clock
 * frequency. The whole-number multiplier is worked out again on each conversion until enough time
 * has passed, then kept. Without a frequency from the caller, the counter's own measured rate
 * serves.
 */
#include "sys/StopWatchImpl.h"

#include "basic/round_int.h"
#include "sys/fnc.h"

#include <x86intrin.h>

#include <ctime>

namespace sys
{

namespace
{

double read_monotonic()
{
	timespec ts {};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

// The counter runs at a fixed rate here, so its own rate is the frequency
// and the calibration settles on one cycle per tick.
StopWatchImpl::StopWatchImpl() : _clk_freq(measure_counter_freq()) {}

StopWatchImpl::StopWatchImpl(CounterFnc counter_fnc_ptr, float clk_freq)
:	_clk_freq(clk_freq)
,	_counter_fnc_ptr(counter_fnc_ptr)
{
}

void StopWatchImpl::start(std::uint64_t reading)
{
	_start_time = get_time_stamp();
	_start_reading = reading;
}

std::uint64_t StopWatchImpl::convert(std::uint64_t d) const
{
	if (_multiplier > 0)
	{
		return d * std::uint64_t(_multiplier);
	}
	const std::uint64_t now = read_counter();
	const double elapsed = get_time_stamp() - _start_time;
	if (elapsed < CALIB_MIN_S)
	{
		return d;
	}
	// A 3 GHz clock and a counter at 1e8 ticks per second give m = 30, so 50 ticks become 1500
	// cycles.
	const double rate = double(now - _start_reading) / elapsed;
	const int m = (rate > 0) ? basic::round_int(double(_clk_freq) / rate) : 0;
	if (m < 1)
	{
		return d;
	}
	if (elapsed >= CALIB_FINAL_S)
	{
		_multiplier = m;
	}
	return d * std::uint64_t(m);
}

float StopWatchImpl::measure_counter_freq()
{
	// The first call spins for about 20 ms; later calls return the stored result.
	static const float freq = [] {
		const double t0 = read_monotonic();
		const std::uint64_t c0 = __rdtsc();
		double t1 = t0;
		while (t1 - t0 < 0.02)
		{
			t1 = read_monotonic();
		}
		const std::uint64_t c1 = __rdtsc();
		const double rate = double(c1 - c0) / (t1 - t0);
		return (rate > 0) ? float(rate) : 1e9f;
	}();
	return freq;
}

}  // namespace sys
