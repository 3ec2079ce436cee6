/*
 * Skins the master controls and puts them in the window. init binds them, then build styles each
 * one and hands GuiMasterCommon a single table of places. An entry names the layout group its
 * control goes into, so one call fills both the left column and the top-right strip.
 */
#include "synth/panels/GuiMaster.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

namespace
{

// The window layout's left column and top-right strip.
constexpr int MASTER_COLUMN_CGI = 1;
constexpr int TOP_STRIP_CGI = 2;

}  // namespace

int GuiMaster::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	bind_ctrls(gui);
	return 0;
}

int GuiMaster::build()
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	pengui::CtrlGroupItem* const column_ptr = &gui.use_gui_layout().use_cgi(MASTER_COLUMN_CGI);
	pengui::CtrlGroupItem* const strip_ptr = &gui.use_gui_layout().use_cgi(TOP_STRIP_CGI);

	setup.setup_kn_56(_poly_ctrl, false);
	setup.setup_kn_56(_master_vol_knob, false);
	setup.setup_pb_199(_panic_button);
	setup.setup_sp_11(_chn_spin);
	setup.setup_vn_09(_needle_l);
	setup.setup_vn_10(_needle_r);
	setup.setup_clipping_led(_clip_led);

	// The braces fill the table by position: two swapped entries of the same form would still
	// compile and put the controls in each other's place.
	Places const places {
		{ POLYPHONY_CTRL_X, POLYPHONY_CTRL_Y, column_ptr },
		{ MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y, column_ptr },
		{ PANIC_CTRL_X, PANIC_CTRL_Y, column_ptr },
		{ CHANNEL_CTRL_X, CHANNEL_CTRL_Y, strip_ptr },
		{ POLYPHONY_TB_X, POLYPHONY_TB_Y, column_ptr },
		pengui::Coord2D(POLYPHONY_TB_W, POLYPHONY_TB_H),
		{ CHANNEL_TB_X, CHANNEL_TB_Y, strip_ptr },
		pengui::Coord2D(CHANNEL_TB_W, CHANNEL_TB_H),
		{ VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y, column_ptr },
		{ VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y, column_ptr },
		{ CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y, column_ptr },
		long(TB_TEXT_COLOR)
	};
	place_ctrls(gui, places);
	return 0;
}

void GuiMaster::init_tb(pengui::TextBox& box, int w, int h)
{
	// The base must be named, because this class's own init_tb hides the one it inherits.
	GuiMasterCommon::init_tb(*_gui_ptr, box, w, h, long(TB_TEXT_COLOR));
}
