/*
 * Builds the noise pane by skinning its four controls, then adding each at its fixed position to
 * the group that the layout yields.
 */
#include "synth/edition2/GuiPaneMixNoise.h"

#include "synth/panels/GuiPaneMixNoiseTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"

template class GuiPaneMixNoiseTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

int GuiPaneMixNoise::build(GuiPaneLayout& layout)
{
	// Needs an earlier set_gui(): the pointer starts out null and is used at once.
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	skin.setup_kn_37(_gain._ctrl, true);
	skin.setup_kn_47(_color._ctrl);
	skin.setup_fd_33(_bal._ctrl);
	skin.setup_ff_04(_stereo._ctrl);
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	pane_add(gui, _gain, pengui::Coord2D(GAIN_X, GAIN_Y), group);
	pane_add(gui, _color, pengui::Coord2D(COLOR_X, COLOR_Y), group);
	pane_add(gui, _bal, pengui::Coord2D(BAL_X, BAL_Y), group);
	pane_add(gui, _stereo, pengui::Coord2D(STEREO_X, STEREO_Y), group);
	// No step's outcome is examined, so the result is a constant 0.
	return 0;
}

} // namespace edition2
