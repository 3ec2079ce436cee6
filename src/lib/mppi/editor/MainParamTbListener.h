#pragma once

#include "mppi/editor/NumParamListenerBase.h"

namespace mppi
{

// The listener of a main parameter's value box: a typed value moves the
// control as a drag would; text that does not scan is replaced by the
// current value.
class MainParamTbListener : public NumParamListenerBase
{
public:
	static constexpr long EVENT_TEXT_FINISHED = 2;

	MainParamTbListener() = default;
	~MainParamTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;

private:
	bool do_accepts_mgr(NumParamMgrInterface2& mgr) const override;
};

}  // namespace mppi
