#pragma once

#include <x86intrin.h>

#include <cstdint>

namespace sys
{

// Turns time-stamp counter ticks into processor cycles of a known frequency.
class StopWatchImpl
{
public:
	typedef std::uint64_t (*CounterFnc)();

	static constexpr double CALIB_MIN_S = 0.25;
	static constexpr double CALIB_FINAL_S = 4.0;

	StopWatchImpl();
	// A counter and frequency of the caller's; the counter at rest otherwise.
	StopWatchImpl(CounterFnc counter_fnc_ptr, float clk_freq);

	void start(std::uint64_t reading);
	std::uint64_t read_counter() const
	{
		return (_counter_fnc_ptr != nullptr) ? _counter_fnc_ptr() : __rdtsc();
	}
	// Processor cycles of d ticks; calibrates during the first seconds.
	std::uint64_t convert(std::uint64_t d) const;
	double get_clk_freq() const { return _clk_freq; }

	// The counter's ticks per second, measured once per process.
	static float measure_counter_freq();

private:
	double _start_time = 0;
	std::uint64_t _start_reading = 0;
	float _clk_freq = 1e9f;
	mutable std::int32_t _multiplier = 0;
	CounterFnc _counter_fnc_ptr = nullptr;
};

}  // namespace sys
