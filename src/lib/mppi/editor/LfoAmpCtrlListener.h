#pragma once

#include "mppi/editor/NumParamListener.h"

namespace mppi
{

// The LFO amplitude knob of the older manager: each value it takes is
// printed into the manager's amplitude box, and the value control's
// highlight follows whether the LFO acts.
class LfoAmpCtrlListener : public NumParamListener
{
public:
	LfoAmpCtrlListener() = default;
	~LfoAmpCtrlListener() override = default;

	double change_num_val(double val, int priority) override;
};

}  // namespace mppi
