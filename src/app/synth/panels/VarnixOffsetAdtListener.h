#pragma once

#include "pengui/DefaultEventListener.h"

class GuiKeyboardInterface;

// Follows the Varnix key-offset knob for a keyboard panel: every value the
// knob takes is turned into an octave (-1 for off) and given to the panel.
class VarnixOffsetAdtListener : public pengui::DefaultEventListener
{
public:
	VarnixOffsetAdtListener() = default;
	~VarnixOffsetAdtListener() override = default;

	void init(GuiKeyboardInterface& kbd);
	// Forgets the panel: the knob may outlive it.
	void restore();

	double change_num_val(double val, int priority) override;

private:
	GuiKeyboardInterface* _kbd_ptr = nullptr;
};
