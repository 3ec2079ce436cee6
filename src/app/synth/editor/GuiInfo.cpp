/*
 * Puts the setup button into a control group of the layout and has the shared base fill its menu,
 * with the Varnix list as the last entry. init stores the host that both later steps dereference.
 */
#include "synth/editor/GuiInfo.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/MenuList.h"

namespace
{

constexpr int LEFT_COLUMN_CGI = 1;

}  // namespace

int GuiInfo::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	init_ctrls(gui);
	return 0;
}

int GuiInfo::build()
{
	pengui::PushButton& button = use_setup_button();
	_gui_ptr->use_ctrl_setup().setup_pb_201(button);
	button.set_rel_coord(pengui::Coord2D(SETUP_X, SETUP_Y));
	_gui_ptr->use_gui_layout().use_cgi(LEFT_COLUMN_CGI).push_back(button);
	return 0;
}

int GuiInfo::post_build()
{
	return build_menu(*_gui_ptr, _web_jump, &_gui_ptr->use_varnix_menu_list());
}
