#pragma once

namespace mppi
{

class TimeUnit;

// An editor object that shows times and must redisplay them in a new unit or
// at a new tempo.
class TimeUnitSensitiveInterface
{
public:
	virtual ~TimeUnitSensitiveInterface() = default;

	void change_time_unit(TimeUnit const& tu) { do_change_time_unit(tu); }

private:
	virtual void do_change_time_unit(TimeUnit const& tu) = 0;
};

}  // namespace mppi
