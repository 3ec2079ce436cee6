/*
 * Passes a selection on to a MIDI-control group, depending on the selection mode.
 */
#include "mppi/midi/ParamMidiCmdMod.h"

#include "mppi/editor/MCGroupMgr.h"
#include "mppi/midi/MPCSelMode.h"

namespace mppi
{

void ParamMidiCmdMod::init(MCGroupMgr& group_mgr, MPCSelMode& sel_mode)
{
	_group_mgr_ptr = &group_mgr;
	_sel_mode_ptr = &sel_mode;
}

void ParamMidiCmdMod::select()
{
	// The mode is read at each selection, so a change counts from the next one.
	if (_group_mgr_ptr != nullptr && _sel_mode_ptr != nullptr && _sel_mode_ptr->get_mode() == MODE_SELECT)
	{
		_group_mgr_ptr->select();
	}
}

}  // namespace mppi
