/*
 * Binds the four noise controls through a shared helper, then skins, places and groups them; init
 * must run first, as build reaches the skin through the stored GUI pointer.
 */
#include "synth/GuiPaneMixNoise.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mix_pane_fnc.h"

int GuiPaneMixNoise::init(JXVarnixGui& gui)
{
	set_gui(gui);
	mix_pane_fnc::bind_noise(gui, *this);
	return 0;
}

int GuiPaneMixNoise::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	// Gain and balance share one knob skin, while colour has its own and stereo is a flip-flop.
	skin.setup_kn_59(_gain._ctrl);
	skin.setup_kn_55(_color._ctrl);
	skin.setup_kn_59(_bal._ctrl);
	skin.setup_ff_76(_stereo._ctrl);
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	pane_place(*_gui_ptr, _gain, pengui::Coord2D(GAIN_X, GAIN_Y));
	group.push_back(_gain._ctrl);
	pane_place(*_gui_ptr, _color, pengui::Coord2D(COLOR_X, COLOR_Y));
	group.push_back(_color._ctrl);
	pane_place(*_gui_ptr, _bal, pengui::Coord2D(BAL_X, BAL_Y));
	group.push_back(_bal._ctrl);
	pane_place(*_gui_ptr, _stereo, pengui::Coord2D(STEREO_X, STEREO_Y));
	group.push_back(_stereo._ctrl);
	return 0;
}
