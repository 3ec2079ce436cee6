#pragma once

#include "brn/sys/ClockSource.h"

#include <cmath>
#include <cstdint>

namespace pengui_test
{

// Replaces the process clock for the life of the object; time moves only
// when the test says so.
class ManualClock
{
public:
	explicit ManualClock(double start_s = 0)
	{
		set(start_s);
		brn::sys::ClockSource::set_reader(&read);
	}
	~ManualClock() { brn::sys::ClockSource::set_reader(nullptr); }
	ManualClock(ManualClock const&) = delete;
	ManualClock& operator=(ManualClock const&) = delete;

	static void set(double t_s) { _now_ns = std::int64_t(std::llround(t_s * 1e9)); }
	static void advance(double dt_s) { _now_ns += std::int64_t(std::llround(dt_s * 1e9)); }
	static double now() { return double(_now_ns) * 1e-9; }

private:
	static std::int64_t read() { return _now_ns; }

	static inline std::int64_t _now_ns = 0;
};

}  // namespace pengui_test
