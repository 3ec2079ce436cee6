#pragma once

#include "mppi/editor/NumParamMgrInterface2.h"

namespace mppi
{

class MCGroupMgr;

// Rides along with a main parameter's editor manager: selecting the
// parameter shows its MIDI-control group. Deselecting leaves the group on
// screen until another one is selected. Without a group (a parameter that
// has none) it does nothing.
class ParamMidiCmdMain : public NumParamMgrInterface2
{
public:
	ParamMidiCmdMain() = default;
	~ParamMidiCmdMain() override = default;

	void init(MCGroupMgr& group_mgr) { _group_mgr_ptr = &group_mgr; }
	MCGroupMgr* use_group_mgr() const { return _group_mgr_ptr; }

	void select() override;
	void deselect() override {}

private:
	MCGroupMgr* _group_mgr_ptr = nullptr;
};

}  // namespace mppi
