#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class MidiGuiKeyboardMgr;

// The modulation wheel's listener: the user's moves become controller 1
// and 33 through the keyboard manager.
class ListenerModWheel : public pengui::DefaultEventListener
{
public:
	explicit ListenerModWheel(MidiGuiKeyboardMgr& mgr) : _mgr(mgr) {}

	double change_num_val_user(double val, int priority) override;

private:
	MidiGuiKeyboardMgr& _mgr;
};

}  // namespace mppi
