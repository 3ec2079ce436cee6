/*
 * Places the setup button in the top left group, then fills the setup menu in a separate later
 * step.
 */
#include "synth/edition2/GuiInfo.h"

#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

namespace edition2
{

int GuiInfo::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	init_ctrls(gui);
	return 0;
}

int GuiInfo::build()
{
	pengui::PushButton& button = use_setup_button();
	_gui_ptr->use_ctrl_setup().setup_pb_108(button);
	button.set_rel_coord(pengui::Coord2D(SETUP_X, SETUP_Y));
	_gui_ptr->use_gui_layout().use_cgi(JxvGuiLayout::CgiType_TOP_LEFT).push_back(button);
	return 0;
}

int GuiInfo::post_build()
{
	if (_gui_ptr == nullptr)
	{
		return -1;
	}
	// The menu takes in the Varnix panel's own menu list, which is why this waits until the panels
	// are built.
	return build_menu(*_gui_ptr, _web_jump, &_gui_ptr->use_gui_varnix().use_varnix_menu_list());
}

} // namespace edition2
