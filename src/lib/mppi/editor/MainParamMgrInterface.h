/*
 * Adds a highlight check to what a number-parameter manager must already offer.
 */
#pragma once

#include "mppi/editor/NumParamMgrInterface2.h"

namespace mppi
{

class MainParamMgrInterface : public NumParamMgrInterface2
{
public:
	~MainParamMgrInterface() override = default;
	virtual void check_param_highlight() = 0;
};

}  // namespace mppi
