#pragma once

#include "mppi/editor/NumParamListenerBase.h"

namespace mppi
{

// The value-box listener of an LFO or envelope sub-parameter: a finished
// entry moves the sub-parameter's knob as a drag would. Only a ModParamMgr
// is accepted as manager.
class ModParamTbListener : public NumParamListenerBase
{
public:
	static constexpr long EVENT_TEXT_FINISHED = 2;

	ModParamTbListener() = default;
	~ModParamTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;

private:
	bool do_accepts_mgr(NumParamMgrInterface2& mgr) const override;
};

}  // namespace mppi
