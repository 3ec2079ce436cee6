/*
 * Answers the listener lookup with whatever numeric value control listener the parameter manager
 * holds.
 */
#include "mppi/NumValTbListener.h"

#include "mppi/NumParamMgrInterface.h"
#include "mppi/NumValListenerInterface.h"

namespace mppi
{

ListenerBase* NumValTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_num_val_ctrl_listener_ptr();
}

}  // namespace mppi
