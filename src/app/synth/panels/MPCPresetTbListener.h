#pragma once

#include "mppi/hidden/HPListenerBase.h"

// The MIDI preset box: a typed preset that scans goes to the preset button
// as a user change; one that does not brings the current text back.
class MPCPresetTbListener : public mppi::HPListenerBase
{
public:
	static constexpr long EVENT_TEXT_FINISHED = 2;
	static constexpr int USER_PRIORITY = 200;

	MPCPresetTbListener() = default;
	~MPCPresetTbListener() override = default;

	void set_ctrl_listener(mppi::HPListenerBase& listener) { _ctrl_listener_ptr = &listener; }
	void send_custom_event(long code, void* data_ptr) override;

private:
	mppi::HPListenerBase* _ctrl_listener_ptr = nullptr;
};
