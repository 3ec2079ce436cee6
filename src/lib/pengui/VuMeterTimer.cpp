/*
 * Starts or stops the control's single refresh timer as the control is shown or hidden and as the
 * built-in choice changes.
 */
#include "pengui/VuMeterTimer.h"

#include "pengui/ControlInterface.h"
#include "pengui/ShowObject.h"
#include "pengui/ctrl_fnc.h"

namespace pengui
{

void VuMeterTimer::select_built_in(bool flag)
{
	if (flag == _built_in_flag)
	{
		return;
	}
	_built_in_flag = flag;
	if (!flag)
	{
		deactivate();
	}
	else if (_ctrl.is_shown())
	{
		// A control already on screen starts ticking at once, without waiting for another show
		// message.
		activate();
	}
}

void VuMeterTimer::activate()
{
	if (_timer_id >= 0)
	{
		return;
	}
	_timer_id = request_timer(_ctrl, _period_s);
}

void VuMeterTimer::deactivate()
{
	cancel_timer(_ctrl, _timer_id);
}

void VuMeterTimer::show_object(ShowObject const& msg)
{
	if (msg.is_shown() && _built_in_flag)
	{
		activate();
	}
	else
	{
		deactivate();
	}
}

}  // namespace pengui
