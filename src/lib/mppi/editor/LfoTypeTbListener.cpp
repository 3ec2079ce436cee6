/*
 * Tells the base class which listener a typed type goes to: the manager's type control.
 */
#include "mppi/editor/LfoTypeTbListener.h"

#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/LfoTypeCtrlListener.h"

namespace mppi
{

ListenerBase* LfoTypeTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_lfo_type_ctrl_listener_ptr();
}

}  // namespace mppi
