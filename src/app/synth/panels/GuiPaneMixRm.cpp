/*
 * Places this edition's ring-modulation gains as a grid of knobs, all with the same skin. build()
 * needs the editor set by init().
 */
#include "synth/panels/GuiPaneMixRm.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/GuiPaneMixRmTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneMixRmTpl<GuiPart, JxvKnobBundle>;

// The group offset is 0, where the oscillator mixer passes 72 to set its two grids apart.
std::array<pengui::Coord2D, GuiPaneMixRm::NBR_GAINS> const GuiPaneMixRm::_mix_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 256), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, 0);

int GuiPaneMixRm::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	mix_build_gains(*_gui_ptr, _gain_arr, _mix_coord_arr, use_pane_group(layout),
	                [&skin] (pengui::Knob& k) { skin.setup_kn_62(k); });
	return 0;
}
