/*
 * Reads the nanosecond clock and converts it through TimerFine, so both share one scale.
 */
#include "brn/sys/TimerReliable.h"

#include "brn/sys/ClockSource.h"
#include "brn/sys/TimerFine.h"

namespace brn::sys
{

double TimerReliable::get() const
{
	return TimerFine::conv_ns_to_s(static_cast<uint64_t>(ClockSource::read_ns()));
}

}  // namespace brn::sys
