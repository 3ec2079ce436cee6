/*
 * Ties a control to its listener and pushes values into the control, either given by the caller or
 * read from the listener's parameter.
 */
#include "mppi/hidden/HPMetaControl.h"

#include "mppi/hidden/HPListenerBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

#include <cmath>

namespace mppi
{

void HPMetaControl::connect(pengui::ControlInterface& ctrl, HPListenerBase& listener)
{
	_ctrl_ptr = &ctrl;
	_listener_ptr = &listener;
	ctrl.set_listener(&listener);
}

void HPMetaControl::set_param(double norm_val, int priority)
{
	if (!is_connected() || std::isnan(norm_val))
	{
		return;
	}
	_ctrl_ptr->set_val_auto(norm_val, priority);
}

void HPMetaControl::update_param()
{
	// A negative index means the listener has no parameter yet, so use_param() would dereference a
	// null pointer.
	if (!is_connected() || _listener_ptr->get_param_index() < 0)
	{
		return;
	}
	_ctrl_ptr->set_val_auto(double(_listener_ptr->use_param().get_norm_val()), 1);
}

NormalizedParamInterface& HPMetaControl::use_param() const
{
	return _listener_ptr->use_param();
}

}  // namespace mppi
