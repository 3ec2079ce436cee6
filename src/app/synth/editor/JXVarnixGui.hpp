#pragma once

#include "synth/editor/JXVarnixGui.h"

#include "pengui/WindowInterface.h"

// The window is the host adapter's; it must forget the trees we free, and
// the scopes' and the clip LED's timers, which reach it through them. The
// panels go after the info panel; its setup menu must let go of their
// controls first.
template <class D>
void JXVarnixGui::release_panels(D& d)
{
	if (pengui::WindowInterface* const win_ptr = use_window())
	{
		d.oscillo_mgr.stop_drawing();
		d.gui_master.stop_led_timer();
		win_ptr->detach_roots();
	}
	d.gui_info.detach_controls();
}
