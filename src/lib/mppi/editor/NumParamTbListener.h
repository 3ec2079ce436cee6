#pragma once

#include "mppi/editor/NumParamListener.h"

namespace mppi
{

class NumParamMgrInterface;

// Base of the older manager's box listeners: a finished entry moves the
// control the box belongs to as a drag would; text that does not scan is
// replaced by the current value.
class NumParamTbListener : public NumParamListener
{
public:
	static constexpr long EVENT_TEXT_FINISHED = 2;

	NumParamTbListener() = default;
	~NumParamTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;

private:
	// The listener of the control this box belongs to, or null.
	virtual ListenerBase* do_find_ctrl_listener(NumParamMgrInterface& mgr) const = 0;
};

}  // namespace mppi
