/*
 * Instantiates the shared noise pane for this edition, then skins its four controls and adds them
 * to the pane's group. build() works through the editor pointer, so init() has to come first.
 */
#include "synth/panels/GuiPaneMixNoise.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneMixNoiseTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneMixNoiseTpl<GuiPart, JxvKnobBundle>;

int GuiPaneMixNoise::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_kn_59(_gain._ctrl);
	skin.setup_kn_55(_color._ctrl);
	skin.setup_kn_59(_bal._ctrl);
	skin.setup_ff_76(_stereo._ctrl);
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	pane_add(*_gui_ptr, _gain, pengui::Coord2D(GAIN_X, GAIN_Y), group);
	pane_add(*_gui_ptr, _color, pengui::Coord2D(COLOR_X, COLOR_Y), group);
	pane_add(*_gui_ptr, _bal, pengui::Coord2D(BAL_X, BAL_Y), group);
	pane_add(*_gui_ptr, _stereo, pengui::Coord2D(STEREO_X, STEREO_Y), group);
	// No step above reports a failure, so the result is always 0.
	return 0;
}
