/*
 * Tells the base class which listener a typed period goes to: the manager's period knob.
 */
#include "mppi/editor/LfoPerTbListener.h"

#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/LfoPerCtrlListener.h"

namespace mppi
{

ListenerBase* LfoPerTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_lfo_per_ctrl_listener_ptr();
}

}  // namespace mppi
