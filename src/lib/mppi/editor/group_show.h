#pragma once

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
}

namespace mppi
{

// Puts a control into a panel's group, places it and draws it; nothing when
// either is missing.
void show_in_group(pengui::ControlInterface* ctrl_ptr, pengui::CtrlGroupItem* cgi_ptr);

// Takes a control out of its group and has the group's area redrawn; a
// control that is not in the group stays out and the group is redrawn all
// the same. Nothing when either is missing.
void hide_from_group(pengui::ControlInterface* ctrl_ptr, pengui::CtrlGroupItem* cgi_ptr);

}  // namespace mppi
