#pragma once

#include <atomic>
#include <cstdint>

namespace brn::sys
{

// The one monotonic time source of the process, in nanoseconds since an
// arbitrary start. Tests replace the reading function to drive timed code
// without sleeping; set_reader(nullptr) returns to the system clock.
class ClockSource
{
public:
	typedef int64_t (*ReaderFnc)();

	static int64_t read_ns();
	static void set_reader(ReaderFnc fnc);
	static int64_t read_system_ns();

	ClockSource() = delete;

private:
	static std::atomic<ReaderFnc> _reader;
};

}  // namespace brn::sys
