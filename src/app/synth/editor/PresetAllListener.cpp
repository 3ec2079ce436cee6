/*
 * Enables or greys the All button and, once the user agrees, calls store for the slots from 0 up
 * to the preset count.
 */
#include "synth/editor/PresetAllListener.h"

#include "pengui/ControlInterface.h"
#include "sys/SimpleMessageBox.h"

void PresetAllListener::show_ci(bool flag)
{
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (ctrl_ptr == nullptr)
	{
		return;
	}
	if (flag)
	{
		ctrl_ptr->enable();
	}
	else
	{
		ctrl_ptr->disable();
	}
	ctrl_ptr->refresh_display();
}

void PresetAllListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	const int answer = sys::SimpleMessageBox::ask("Warning",
		"This will overwrite the whole meta-patch.\nAre you sure?", sys::SimpleMessageBox::Type_OK_CANCEL, 1);
	// Another answer than 0 leaves the slots untouched.
	if (answer == 0)
	{
		// With the initial count of -1 the loop does not run.
		for (int slot = 0; slot < _nbr_preset; ++slot)
		{
			store(slot);
		}
	}
	end_store_mode();
}
