/*
 * Carries values both ways between a control and its hidden parameter: user changes go out through
 * the command interface, and update_display() brings the stored value back to the control.
 */
#include "mppi/hidden/HPListenerBase.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/hidden/HPGuiCmdInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

#include <cmath>

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

double HPListenerBase::change_num_val_user(double val, int /*priority*/)
{
	// The index stays at -1 until associate_param() runs, so both it and set_cmd() must come
	// first.
	if (_cmd_ptr == nullptr || _index < 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "HPListenerBase: change of an unbound listener ignored");
	}
	else if (!std::isnan(val))
	{
		_cmd_ptr->set_param(_index, float(val));
	}
	return val;
}

void HPListenerBase::associate_param(int index, NormalizedParamInterface& param)
{
	_index = index;
	_param_ptr = &param;
}

void HPListenerBase::update_display()
{
	pengui::ControlInterface* ctrl_ptr = use_ci();
	if (ctrl_ptr != nullptr && _param_ptr != nullptr)
	{
		ctrl_ptr->set_val_auto(double(_param_ptr->get_norm_val()), 1);
	}
}

}  // namespace mppi
