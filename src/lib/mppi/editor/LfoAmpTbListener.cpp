/*
 * Tells the base class which listener a typed amplitude goes to: the manager's amplitude knob.
 */
#include "mppi/editor/LfoAmpTbListener.h"

#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/LfoAmpCtrlListener.h"

namespace mppi
{

ListenerBase* LfoAmpTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_lfo_amp_ctrl_listener_ptr();
}

}  // namespace mppi
