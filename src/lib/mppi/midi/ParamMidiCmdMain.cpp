/*
 * Passes the selection of a parameter on to its MIDI-control group.
 */
#include "mppi/midi/ParamMidiCmdMain.h"

#include "mppi/editor/MCGroupMgr.h"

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
