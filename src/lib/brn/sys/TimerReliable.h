#pragma once

#include "brn/util/SingletonBase.h"

namespace brn::sys
{

// Monotonic seconds since the machine started; the log writer's time base.
class TimerReliable : public util::SingletonBase<TimerReliable>
{
public:
	~TimerReliable() override = default;
	double get() const;
};

}  // namespace brn::sys
