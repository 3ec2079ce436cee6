#include "pengui/VuMeterTimer.h"

#include "pengui/ClearTimer.h"
#include "pengui/ControlInterface.h"
#include "pengui/SetTimer.h"
#include "pengui/ShowObject.h"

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
		activate();
	}
}

void VuMeterTimer::activate()
{
	if (_timer_id >= 0)
	{
		return;
	}
	int id = -1;
	SetTimer msg(_ctrl, _period_s, id);
	if (_ctrl.send_message(msg) == 0)
	{
		_timer_id = id;
	}
}

void VuMeterTimer::deactivate()
{
	if (_timer_id >= 0)
	{
		ClearTimer msg(_timer_id);
		_ctrl.send_message(msg);
		_timer_id = -1;
	}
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
