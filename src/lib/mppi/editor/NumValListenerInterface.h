#pragma once

#include "mppi/editor/NumParamListener.h"

namespace mppi
{

// The listener of the older manager's value control: touching the control
// selects the manager, every value is printed into the manager's value box.
class NumValListenerInterface : public NumParamListener
{
public:
	NumValListenerInterface() = default;
	~NumValListenerInterface() override = default;

	void activate() override;
	void deactivate() override {}
	double change_num_val(double val, int priority) override;

	void update_text(double val);
};

}  // namespace mppi
