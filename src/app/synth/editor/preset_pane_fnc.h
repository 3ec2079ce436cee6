#pragma once

namespace pengui
{
class ControlInterface;
}

// The preset pane's toggles: on at 0.5 and above, and for a value that is
// not a number. A listener or typed text imposes its values with this
// priority.
constexpr int PRESET_PANE_PRIO_IMPOSED = 200;

// False without a control.
bool preset_pane_is_on(pengui::ControlInterface const* ctrl_ptr);
// 1 or 0, as a user change. Nothing without a control.
void preset_pane_set_on(pengui::ControlInterface* ctrl_ptr, bool on_flag);
