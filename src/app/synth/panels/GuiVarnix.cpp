/*
 * Sets up the Varnix panel in two steps: init stores the editor and binds the parameters, then
 * build skins the three knobs and hands a table of places to place_ctrls. build dereferences the
 * stored editor, so init must come first.
 */
#include "synth/panels/GuiVarnix.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

namespace
{

constexpr int PANEL_CGI = 2;

}  // namespace

int GuiVarnix::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	bind_params(gui);
	return 0;
}

int GuiVarnix::build()
{
	JxvGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
	setup.setup_kn_58(_mode._ctrl);
	setup.setup_kn_56(_offset._ctrl, false);
	setup.setup_kn_56(_time_knob, false);
	// Filled by position: the entries must keep the member order of Places.
	Places const places {
		pengui::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y),
		pengui::Coord2D(OFFSET_CTRL_X, OFFSET_CTRL_Y),
		pengui::Coord2D(TIME_CTRL_X, TIME_CTRL_Y),
		TbPlace { TYPE_TB_X, TYPE_TB_Y, TYPE_TB_W, TYPE_TB_H },
		TbPlace { OFFSET_TB_X, OFFSET_TB_Y, OFFSET_TB_W, OFFSET_TB_H },
		TbPlace { TIME_TB_X, TIME_TB_Y, TIME_TB_W, TIME_TB_H },
		TbPlace { TIME_UNIT_TB_X, TIME_UNIT_TB_Y, TIME_UNIT_TB_W, TIME_UNIT_TB_H },
		false,
		long(GuiConstants::DEFAULT_FONT_COLOR)
	};
	place_ctrls(*_gui_ptr, _gui_ptr->use_gui_layout().use_cgi(PANEL_CGI), places);
	return 0;
}
