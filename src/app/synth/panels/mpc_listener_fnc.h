#pragma once

namespace mppi
{
class HPListenerBase;
class MCListenerBase;
}

namespace pengui
{
class ControlInterface;
class MenuList;
class TextBox;
}

// What the MIDI mapping panel's listeners share.

// The listener's hidden parameter's plain value of norm, rounded; fallback
// when the listener has no parameter yet.
int mpc_round_plain(mppi::HPListenerBase const& listener, double norm, int fallback);
// The display box of the listener's slot, null when the slot has none or
// it is not a text box.
pengui::TextBox* mpc_use_disp_tb(mppi::MCListenerBase const& listener);
// Closes an open pop-up menu and pops list up at (0, 0) from the control;
// nothing without a control.
void mpc_popup(pengui::ControlInterface* ctrl_ptr, pengui::MenuList& list);
