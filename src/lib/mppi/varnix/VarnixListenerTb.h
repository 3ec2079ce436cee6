#pragma once

#include "mppi/varnix/VarnixListenerBase.h"

namespace mppi
{

// The value box listener of a Varnix setting: a typed value moves the
// setting's knob; a text the parameter cannot read is replaced by the
// current value.
class VarnixListenerTb : public VarnixListenerBase
{
public:
	// Sent by a text box whose typed text is validated.
	static constexpr long EVENT_TEXT_ENTERED = 2;

	VarnixListenerTb() = default;
	~VarnixListenerTb() override = default;

	void send_custom_event(long code, void* data_ptr) override;

private:
	void take_text();
};

}  // namespace mppi
