#pragma once

#include "mppi/editor/NumParamMgrInterface2.h"

namespace mppi
{

class MCGroupMgr;
class MPCSelMode;

// Rides along with an LFO or envelope setting's editor manager: selecting
// the setting shows the setting's own MIDI-control group, in selection mode
// 1 only. Without a group or a mode it does nothing.
class ParamMidiCmdMod : public NumParamMgrInterface2
{
public:
	static constexpr int MODE_SELECT = 1;

	ParamMidiCmdMod() = default;
	~ParamMidiCmdMod() override = default;

	void init(MCGroupMgr& group_mgr, MPCSelMode& sel_mode);
	MCGroupMgr* use_group_mgr() const { return _group_mgr_ptr; }

	void select() override;
	void deselect() override {}

private:
	MCGroupMgr* _group_mgr_ptr = nullptr;
	MPCSelMode* _sel_mode_ptr = nullptr;
};

}  // namespace mppi
