#pragma once

#include "mppi/editor/NumParamTbListener.h"

namespace mppi
{

// The LFO amplitude box of the older manager: a typed amplitude moves the amplitude knob.
class LfoAmpTbListener : public NumParamTbListener
{
public:
	LfoAmpTbListener() = default;
	~LfoAmpTbListener() override = default;

private:
	ListenerBase* do_find_ctrl_listener(NumParamMgrInterface& mgr) const override;
};

}  // namespace mppi
