/*
 * Forwards a selection to the command group, but only if both pointers are set and the mode, read
 * at each call, is MODE_SELECT.
 */
#include "mppi/ParamMidiCmdMod.h"

#include "mppi/MCGroupMgr.h"
#include "mppi/MPCSelMode.h"

namespace mppi
{

void ParamMidiCmdMod::init(MCGroupMgr& group_mgr, MPCSelMode& sel_mode)
{
	_group_mgr_ptr = &group_mgr;
	_sel_mode_ptr = &sel_mode;
}

void ParamMidiCmdMod::select()
{
	if (_group_mgr_ptr != nullptr && _sel_mode_ptr != nullptr && _sel_mode_ptr->get_mode() == MODE_SELECT)
	{
		_group_mgr_ptr->select();
	}
}

}  // namespace mppi
