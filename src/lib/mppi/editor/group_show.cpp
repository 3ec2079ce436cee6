/*
 * Adds a control to a panel group or takes it out, and gets the screen redrawn to match.
 */
#include "mppi/editor/group_show.h"

#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"

namespace mppi
{

void show_in_group(pengui::ControlInterface* ctrl_ptr, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ctrl_ptr != nullptr && cgi_ptr != nullptr)
	{
		cgi_ptr->push_back(*ctrl_ptr);
		// Runs after the insertion so that the new child is placed too, and before the control is
		// drawn.
		cgi_ptr->refresh_child_coord();
		ctrl_ptr->refresh_display();
	}
}

void hide_from_group(pengui::ControlInterface* ctrl_ptr, pengui::CtrlGroupItem* cgi_ptr)
{
	if (ctrl_ptr != nullptr && cgi_ptr != nullptr)
	{
		cgi_ptr->erase(*ctrl_ptr);
		cgi_ptr->invalidate_all();
	}
}

}  // namespace mppi
