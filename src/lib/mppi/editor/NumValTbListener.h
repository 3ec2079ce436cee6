#pragma once

#include "mppi/editor/NumParamTbListener.h"

namespace mppi
{

// The value box of the older manager: a typed value moves the value control.
class NumValTbListener : public NumParamTbListener
{
public:
	NumValTbListener() = default;
	~NumValTbListener() override = default;

private:
	ListenerBase* do_find_ctrl_listener(NumParamMgrInterface& mgr) const override;
};

}  // namespace mppi
