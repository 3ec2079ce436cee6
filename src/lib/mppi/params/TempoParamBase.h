#pragma once

namespace mppi
{

// An object whose values depend on the tempo or the time unit. The DSP part
// calls update_time on each registered one after storing a new tempo.
class TempoParamBase
{
public:
	virtual ~TempoParamBase() = default;

	virtual void update_time() = 0;
};

}  // namespace mppi
