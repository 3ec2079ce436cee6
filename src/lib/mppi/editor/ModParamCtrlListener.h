#pragma once

#include "mppi/editor/NumParamListenerBase.h"

namespace mppi
{

class ModParamMgr;

// The knob listener of an LFO or envelope sub-parameter: touching the knob
// selects its manager, and every value it takes, from the user or from the
// host, is printed into the manager's value box. Only a ModParamMgr is
// accepted as manager.
class ModParamCtrlListener : public NumParamListenerBase
{
public:
	ModParamCtrlListener() = default;
	~ModParamCtrlListener() override = default;

	void activate() override;
	void deactivate() override {}
	double change_num_val(double nrm, int priority) override;

private:
	bool do_accepts_mgr(NumParamMgrInterface2& mgr) const override;
};

}  // namespace mppi
