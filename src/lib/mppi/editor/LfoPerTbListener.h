#pragma once

#include "mppi/editor/NumParamTbListener.h"

namespace mppi
{

// The LFO period box of the older manager: a typed period moves the period knob.
class LfoPerTbListener : public NumParamTbListener
{
public:
	LfoPerTbListener() = default;
	~LfoPerTbListener() override = default;

private:
	ListenerBase* do_find_ctrl_listener(NumParamMgrInterface& mgr) const override;
};

}  // namespace mppi
