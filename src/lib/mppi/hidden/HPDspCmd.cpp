/*
 * Passes hidden-parameter calls on to the hub, keeping no values of its own.
 */
#include "mppi/hidden/HPDspCmd.h"

#include "mppi/hidden/HPMainMgrInterface.h"

namespace mppi
{

void HPDspCmd::set_param(int index, float norm_val)
{
	_main_mgr_ptr->set_param(index, norm_val);
}

int HPDspCmd::get_nbr_param() const
{
	return _main_mgr_ptr->get_nbr_param();
}

}  // namespace mppi
