/*
 * Reads and sets a toggle through its control's numeric value, accepting a null pointer.
 */
#include "synth/editor/preset_pane_fnc.h"

#include "pengui/ControlInterface.h"

bool preset_pane_is_on(pengui::ControlInterface const* ctrl_ptr)
{
	// A NaN fails the less-than test, so the negation reads it as on.
	return ctrl_ptr != nullptr && ! (ctrl_ptr->get_val() < 0.5);
}

void preset_pane_set_on(pengui::ControlInterface* ctrl_ptr, bool on_flag)
{
	if (ctrl_ptr != nullptr)
	{
		ctrl_ptr->set_val_user(on_flag ? 1.0 : 0.0, PRESET_PANE_PRIO_IMPOSED);
	}
}
