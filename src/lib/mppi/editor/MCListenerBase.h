#pragma once

#include "mppi/hidden/HPListenerBase.h"

namespace mppi
{

class MCParamMgr;

// Base of every listener of a MIDI-control slot; reaches the slot's other
// members through the slot manager its group gives it when binding.
class MCListenerBase : public HPListenerBase
{
public:
	MCListenerBase() = default;
	~MCListenerBase() override = default;

	void set_param_mgr(MCParamMgr& mgr) { _param_mgr_ptr = &mgr; }
	MCParamMgr* use_param_mgr() const { return _param_mgr_ptr; }

private:
	MCParamMgr* _param_mgr_ptr = nullptr;
};

}  // namespace mppi
