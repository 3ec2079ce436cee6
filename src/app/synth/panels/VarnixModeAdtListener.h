#pragma once

#include "pengui/DefaultEventListener.h"

class GuiKeyboardInterface;

namespace mppi
{
class HPMgrInterface;
}

// Follows the Varnix mode knob for a keyboard panel: every value the knob
// takes is turned into a mode number and given to the panel.
class VarnixModeAdtListener : public pengui::DefaultEventListener
{
public:
	VarnixModeAdtListener() = default;
	~VarnixModeAdtListener() override = default;

	void init(GuiKeyboardInterface& kbd, mppi::HPMgrInterface& hp_mgr);
	// Forgets both: the knob may outlive the panel.
	void restore();

	double change_num_val(double val, int priority) override;

private:
	GuiKeyboardInterface* _kbd_ptr = nullptr;
	mppi::HPMgrInterface* _hp_mgr_ptr = nullptr;
};
