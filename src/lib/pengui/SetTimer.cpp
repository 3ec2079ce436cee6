/*
 * Draws timer ids from one static atomic counter and writes each to the caller's int as the
 * message is built.
 */
#include "pengui/SetTimer.h"

namespace pengui
{

SetTimer::TimerIdGenerator SetTimer::TimerIdGenerator::_instance;

SetTimer::TimerIdGenerator& SetTimer::TimerIdGenerator::get_instance()
{
	return _instance;
}

SetTimer::SetTimer(MessageHandlerInterface& target, float delay_s, int& id)
:	_target(target)
,	_delay_s(delay_s)
,	_id(TimerIdGenerator::get_instance().get_id())
{
	id = _id;
}

}  // namespace pengui
