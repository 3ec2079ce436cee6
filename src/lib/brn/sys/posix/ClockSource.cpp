/*
 * Supplies a nanosecond count from an installable reader function, kept in an atomic pointer, or
 * from the monotonic system clock while that pointer is null.
 */
#include "brn/sys/ClockSource.h"

#include <time.h>

namespace brn::sys
{

std::atomic<ClockSource::ReaderFnc> ClockSource::_reader { nullptr };

int64_t ClockSource::read_ns()
{
	const ReaderFnc fnc = _reader.load(std::memory_order_acquire);
	return (fnc != nullptr) ? fnc() : read_system_ns();
}

void ClockSource::set_reader(ReaderFnc fnc)
{
	_reader.store(fnc, std::memory_order_release);
}

int64_t ClockSource::read_system_ns()
{
	timespec ts {};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace brn::sys
