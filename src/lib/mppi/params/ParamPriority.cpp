/*
 * Decides who may write one parameter. A claim goes through get, which asks is_free and then
 * stores the new owner's priority and time; a release sets the priority back to 0.
 */
#include "mppi/params/ParamPriority.h"

namespace mppi
{

namespace
{
constexpr auto rlx = std::memory_order_relaxed;
}

ParamPriority::ParamPriority(ParamPriority const& other)
:	_time(other._time.load(rlx))
,	_ttl(other._ttl.load(rlx))
,	_priority(other._priority.load(rlx))
{
}

ParamPriority& ParamPriority::operator=(ParamPriority const& other)
{
	_time.store(other._time.load(rlx), rlx);
	_ttl.store(other._ttl.load(rlx), rlx);
	_priority.store(other._priority.load(rlx), rlx);
	return *this;
}

bool ParamPriority::is_free(double now, int prio) const
{
	// With priority 200 claimed at 10.0 and a hold time of 0.5, a claim at 100 still fails at 10.5
	// and passes just after.
	return (prio >= _priority.load(rlx) || now > _time.load(rlx) + _ttl.load(rlx));
}

bool ParamPriority::get(double now, int prio)
{
	if (! is_free(now, prio))
	{
		return false;
	}
	_priority.store(prio, rlx);
	_time.store(now, rlx);
	return true;
}

void ParamPriority::release(int prio)
{
	if (_priority.load(rlx) == prio)
	{
		_priority.store(0, rlx);
	}
}

void ParamPriority::release()
{
	_priority.store(0, rlx);
}

void ParamPriority::set_ttl(double ttl)
{
	_ttl.store(ttl, rlx);
}

}  // namespace mppi
