/*
 * Forwards a selection to the command group, if one is set.
 */
#include "mppi/ParamMidiCmdMain.h"

#include "mppi/MCGroupMgr.h"

namespace mppi
{

void ParamMidiCmdMain::select()
{
	if (_group_mgr_ptr != nullptr)
	{
		_group_mgr_ptr->select();
	}
}

}  // namespace mppi
