/*
 * Supplies the manager's value-control listener as the one a finished entry here moves.
 */
#include "mppi/editor/NumValTbListener.h"

#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/NumValListenerInterface.h"

namespace mppi
{

ListenerBase* NumValTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_num_val_ctrl_listener_ptr();
}

}  // namespace mppi
