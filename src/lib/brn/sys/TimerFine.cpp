/*
 * Turns the nanosecond clock into seconds.
 */
#include "brn/sys/TimerFine.h"

#include "brn/sys/ClockSource.h"

namespace brn::sys
{

double TimerFine::get() const
{
	return conv_ns_to_s(static_cast<uint64_t>(ClockSource::read_ns()));
}

double TimerFine::conv_ns_to_s(uint64_t ns)
{
	const double lo = double(ns & 0xFFFFFFFFu) * 1e-9;
	// The factor is 2^32 ns in seconds: 5000000000 ns gives 4.294967296 here plus 0.705032704 from
	// lo, thus 5 s.
	const double hi = double(ns >> 32) * 4.294967296;
	return hi + lo;
}

}  // namespace brn::sys
