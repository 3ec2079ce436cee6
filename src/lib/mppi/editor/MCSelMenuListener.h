#pragma once

#include "pengui/MenuListenerInterface.h"

namespace mppi
{

class MCGroupMgr;

// An item of the MIDI panel's parameter menu: choosing it shows that
// parameter's MIDI-control group.
class MCSelMenuListener : public pengui::MenuListenerInterface
{
public:
	MCSelMenuListener() = default;
	~MCSelMenuListener() override = default;

	void init(MCGroupMgr& group) { _group_ptr = &group; }
	MCGroupMgr* use_group() const { return _group_ptr; }

private:
	void do_act() override;

	MCGroupMgr* _group_ptr = nullptr;
};

}  // namespace mppi
