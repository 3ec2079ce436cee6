#pragma once

#include "mppi/editor/MCListenerBase.h"

namespace mppi
{

// The display box of a MIDI-control slot: a finished entry moves the slot's
// control as a user change; text that does not scan is replaced by the
// current value.
class MCParamTbListener : public MCListenerBase
{
public:
	static constexpr long EVENT_TEXT_FINISHED = 2;

	MCParamTbListener() = default;
	~MCParamTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
};

}  // namespace mppi
