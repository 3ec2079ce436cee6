#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/DefaultEventListener.h"

namespace mppi
{

// The setup button's listener: a click pops the setup menu up.
class SetupCtrlListener
:	public pengui::DefaultEventListener
,	public SetupComponent
{
public:
	// Custom event 0 is the push button's click; others are ignored.
	void send_custom_event(long id, void* data_ptr) override;
};

}  // namespace mppi
