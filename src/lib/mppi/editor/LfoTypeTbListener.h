#pragma once

#include "mppi/editor/NumParamTbListener.h"

namespace mppi
{

// The LFO type box of the older manager: a typed type moves the type control.
class LfoTypeTbListener : public NumParamTbListener
{
public:
	LfoTypeTbListener() = default;
	~LfoTypeTbListener() override = default;

private:
	ListenerBase* do_find_ctrl_listener(NumParamMgrInterface& mgr) const override;
};

}  // namespace mppi
