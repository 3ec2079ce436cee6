#pragma once

#include "brn/util/SingletonBase.h"

#include <cstdint>

namespace brn::sys
{

// Monotonic seconds since the machine started, read exactly as TimerReliable.
class TimerFine : public util::SingletonBase<TimerFine>
{
public:
	~TimerFine() override = default;
	double get() const;

	// Nanoseconds to seconds in two 32-bit halves, so no precision is lost
	// converting the whole 64-bit count at once.
	static double conv_ns_to_s(uint64_t ns);
};

}  // namespace brn::sys
