#pragma once

#include "mppi/hidden/HPListenerBase.h"

// The polyphony box: a typed voice count goes to the knob as if the user
// had turned it, so it takes the knob's path to the parameter. A text that
// is no number brings the current count back.
class PolyTbListener : public mppi::HPListenerBase
{
public:
	// The text box's event for a validated text.
	static constexpr long EVENT_TEXT_ENTERED = 2;
	static constexpr int PRIORITY_IMPOSED = 200;

	PolyTbListener() = default;

	void send_custom_event(long code, void* data_ptr) override;

	void set_ctrl_listener(mppi::HPListenerBase& listener) { _ctrl_listener_ptr = &listener; }

private:
	mppi::HPListenerBase* _ctrl_listener_ptr = nullptr;
};
