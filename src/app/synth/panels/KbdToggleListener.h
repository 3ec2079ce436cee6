#pragma once

#include "pengui/DefaultEventListener.h"

class GuiKeyboardInterface;

// The hold button's listener: on, the keys toggle at each click; off, every
// key the user left held is released.
class KbdToggleListener : public pengui::DefaultEventListener
{
public:
	explicit KbdToggleListener(GuiKeyboardInterface& kbd) : _kbd(kbd) {}

	double change_num_val_user(double val, int priority) override;

private:
	GuiKeyboardInterface& _kbd;
};
