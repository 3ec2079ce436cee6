/*
 * Sets up the master panel in two steps: init() stores the host and binds the controls, then
 * build() skins them and hands their places to the shared code. build() works through the host
 * pointer and the layout's control groups, so both must be ready before it runs.
 */
#include "synth/edition2/GuiMaster.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

namespace edition2
{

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
	pengui::CtrlGroupItem* const band_ptr = &gui.use_gui_layout().use_cgi(JxvGuiLayout::CgiType_TOP_RIGHT);
	pengui::CtrlGroupItem* const column_ptr = &gui.use_gui_layout().use_cgi(JxvGuiLayout::CgiType_RIGHT_TOP);

	setup.setup_sp_07(_poly_ctrl);
	// Both quick steps are 1/32 of the control's range: 0.03125 times the 31 steps between 1 and
	// 32 voices gives 0.96875 of a voice.
	_poly_ctrl.set_quick_step(POLYPHONY_STEP);
	_poly_ctrl.set_very_quick_step(POLYPHONY_STEP);
	setup.setup_kn_37(_master_vol_knob, false);
	setup.setup_pb_157(_panic_button);
	setup.setup_sp_07(_chn_spin);
	setup.setup_vn_15(_needle_l);
	setup.setup_vn_16(_needle_r);
	setup.setup_clipping_led(_clip_led);

	// The numeric controls in the column, the volume and meters in the band.
	Places const places {
		{ POLYPHONY_CTRL_X, POLYPHONY_CTRL_Y, column_ptr },
		{ MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y, band_ptr },
		{ PANIC_CTRL_X, PANIC_CTRL_Y, column_ptr },
		{ CHANNEL_CTRL_X, CHANNEL_CTRL_Y, column_ptr },
		{ POLYPHONY_TB_X, POLYPHONY_TB_Y, column_ptr },
		pengui::Coord2D(POLYPHONY_TB_W, POLYPHONY_TB_H),
		{ CHANNEL_TB_X, CHANNEL_TB_Y, column_ptr },
		pengui::Coord2D(CHANNEL_TB_W, CHANNEL_TB_H),
		{ VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y, band_ptr },
		{ VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y, band_ptr },
		{ CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y, band_ptr },
		long(TB_TEXT_COLOR)
	};
	place_ctrls(gui, places);
	return 0;
}

void GuiMaster::init_tb(pengui::TextBox& box, int w, int h)
{
	// The base name is needed: this method hides the five-argument init_tb(), so an unqualified
	// call would not compile.
	GuiMasterCommon::init_tb(*_gui_ptr, box, w, h, long(TB_TEXT_COLOR));
}

} // namespace edition2
