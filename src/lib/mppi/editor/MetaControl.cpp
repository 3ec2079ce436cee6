/*
 * Pairs a control with its listener and moves the control to a value given by the caller or read
 * back from the listener's parameter.
 */
#include "mppi/editor/MetaControl.h"

#include "mppi/editor/ListenerBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

#include <cmath>

namespace mppi
{

void MetaControl::connect(pengui::ControlInterface& ctrl, ListenerBase& listener)
{
	_ctrl_ptr = &ctrl;
	_listener_ptr = &listener;
	// Keeps listeners pushed after the first one (spies, value boxes).
	if (ctrl.get_listener() != &listener)
	{
		ctrl.set_listener(&listener);
	}
}

void MetaControl::set_param(double norm_val, int priority)
{
	// A NaN is dropped here because it has no place on the control's scale.
	if (!is_connected() || std::isnan(norm_val))
	{
		return;
	}
	_ctrl_ptr->set_val_auto(norm_val, priority);
}

void MetaControl::update_param()
{
	if (!is_connected() || _listener_ptr->get_param_index() < 0)
	{
		return;
	}
	_ctrl_ptr->set_val_auto(double(_listener_ptr->use_param().get_norm_val()), 1);
}

// Call only after connect(), as the listener pointer is used without a test.
NormalizedParamInterface& MetaControl::use_param() const
{
	return _listener_ptr->use_param();
}

}  // namespace mppi
