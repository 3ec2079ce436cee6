#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class MidiGuiKbdMgrInterface;

// The pitch wheel's listener: the control's 0..1 is the bend position
// -1..+1 of the keyboard manager, the centre 0.5 no bend.
class ListenerPitchWheel : public pengui::DefaultEventListener
{
public:
	explicit ListenerPitchWheel(MidiGuiKbdMgrInterface& mgr) : _mgr(mgr) {}

	double change_num_val_user(double val, int priority) override;

private:
	MidiGuiKbdMgrInterface& _mgr;
};

}  // namespace mppi
