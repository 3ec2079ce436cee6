/*
 * Looks up the matching control listener through the manager on each call and stores nothing; a
 * null result is passed on.
 */
#include "mppi/LfoAmpTbListener.h"

#include "mppi/NumParamMgrInterface.h"
#include "mppi/LfoAmpCtrlListener.h"

namespace mppi
{

ListenerBase* LfoAmpTbListener::do_find_ctrl_listener(NumParamMgrInterface& mgr) const
{
	return mgr.use_lfo_amp_ctrl_listener_ptr();
}

}  // namespace mppi
