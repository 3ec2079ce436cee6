#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// "Old erroneous nrpn behaviour": checked while the MIDI manager reads NRPN
// and RPN numbers with their two halves swapped.
class SetupMLMidiNrpnComp
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	void update();

private:
	void do_act() override;
};

}  // namespace mppi
