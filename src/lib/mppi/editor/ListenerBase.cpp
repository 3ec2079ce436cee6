#include "mppi/editor/ListenerBase.h"

#include "mppi/host/HostGuiInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

#include <cmath>

namespace mppi
{

// An unbound listener refuses every change rather than ask a host it has not.
bool ListenerBase::can_num_val_be_changed(int priority)
{
	return is_bound() && _host_ptr->is_param_free(_index, priority);
}

bool ListenerBase::reserve_num_val(int priority)
{
	return is_bound() && _host_ptr->reserve_param(_index, priority);
}

void ListenerBase::release_num_val(int priority)
{
	if (is_bound())
	{
		_host_ptr->release_param(_index, priority);
	}
}

double ListenerBase::change_num_val_user(double val, int priority)
{
	// What the host did with it does not change what the control shows.
	if (is_bound() && !std::isnan(val))
	{
		_host_ptr->set_param(_index, float(val), priority);
	}
	return val;
}

void ListenerBase::associate_param(int index, NormalizedParamInterface& param)
{
	_index = index;
	_param_ptr = &param;
}

void ListenerBase::update_display()
{
	pengui::ControlInterface* ctrl_ptr = use_ci();
	if (ctrl_ptr != nullptr && _param_ptr != nullptr)
	{
		ctrl_ptr->set_val_auto(double(_param_ptr->get_norm_val()), 1);
	}
}

}  // namespace mppi
