#pragma once

#include "mppi/editor/ListenerBase.h"

namespace mppi
{

class NumParamMgrInterface;

// A listener that belongs to the older numeric parameter manager.
class NumParamListener : public ListenerBase
{
public:
	NumParamListener() = default;
	~NumParamListener() override = default;

	void set_num_param_mgr(NumParamMgrInterface& mgr) { _mgr_ptr = &mgr; }
	NumParamMgrInterface* use_num_param_mgr() const { return _mgr_ptr; }

private:
	NumParamMgrInterface* _mgr_ptr = nullptr;
};

}  // namespace mppi
