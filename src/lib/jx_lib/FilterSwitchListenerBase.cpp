/*
 * Passes a touch on one switch on to the listener of the whole control, and a user's value to the
 * derived class. Until init binds a control, nothing is forwarded.
 */
#include "jx_lib/FilterSwitchListenerBase.h"

#include "jx_lib/FilterTypeCtrl.h"
#include "pengui/EventListenerInterface.h"

namespace jx_lib
{

void FilterSwitchListenerBase::activate()
{
	if (_ctrl_ptr != nullptr)
	{
		if (pengui::EventListenerInterface* const l_ptr = _ctrl_ptr->get_listener())
		{
			l_ptr->activate();
		}
	}
}

void FilterSwitchListenerBase::deactivate()
{
	if (_ctrl_ptr != nullptr)
	{
		if (pengui::EventListenerInterface* const l_ptr = _ctrl_ptr->get_listener())
		{
			l_ptr->deactivate();
		}
	}
}

double FilterSwitchListenerBase::change_num_val_user(double val, int priority)
{
	// The default listener comes first, so the derived class sees the value it returns.
	val = pengui::DefaultEventListener::change_num_val_user(val, priority);
	if (_ctrl_ptr != nullptr)
	{
		do_change_user(*_ctrl_ptr, val);
	}
	return val;
}

}  // namespace jx_lib
