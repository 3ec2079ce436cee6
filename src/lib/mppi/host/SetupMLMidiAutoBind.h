#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// "Auto-bind": arms or disarms MIDI learn on the parameter last touched.
// The setup manager refreshes the item before each display.
class SetupMLMidiAutoBind
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
private:
	void do_act() override;
};

}  // namespace mppi
