#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// "Un-bind": the MIDI manager forgets the controller of the auto-bind
// candidate. Without a MIDI manager or a candidate it does nothing.
class SetupMLMidiUnBind
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
private:
	void do_act() override;
};

}  // namespace mppi
