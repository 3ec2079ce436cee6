#pragma once

#include "mppi/editor/NumParamListener.h"

namespace mppi
{

// The LFO type control of the older manager: each value it takes is
// printed into the manager's LFO type box.
class LfoTypeCtrlListener : public NumParamListener
{
public:
	LfoTypeCtrlListener() = default;
	~LfoTypeCtrlListener() override = default;

	double change_num_val(double val, int priority) override;
};

}  // namespace mppi
