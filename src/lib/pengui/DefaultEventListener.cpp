/*
 * Relays final values and spied messages to an optional manager, which is not owned; until
 * set_misc_mgr is called nothing is forwarded. The value is returned unchanged in both cases.
 */
#include "pengui/DefaultEventListener.h"

#include "pengui/MiscMgrInterface.h"

namespace pengui
{

double DefaultEventListener::change_num_val(double val, int priority)
{
	if (_misc_mgr_ptr != nullptr)
	{
		_misc_mgr_ptr->misc_change_num_val(val, priority);
	}
	return val;
}

void DefaultEventListener::spy_message_pre(MessageInterface const& msg)
{
	if (_misc_mgr_ptr != nullptr)
	{
		_misc_mgr_ptr->misc_spy_message_pre(msg);
	}
}

void DefaultEventListener::spy_message_post(MessageInterface const& msg)
{
	if (_misc_mgr_ptr != nullptr)
	{
		_misc_mgr_ptr->misc_spy_message_post(msg);
	}
}

void DefaultEventListener::set_misc_mgr(MiscMgrInterface& mgr)
{
	_misc_mgr_ptr = &mgr;
	// Links the other way, handing the manager this listener.
	mgr.set_listener(*this);
}

}  // namespace pengui
