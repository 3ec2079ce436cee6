/*
 * Skins and places the sub-oscillator's gain grid, its transposition knobs and its brightness
 * controls, then gives the coarse knob its notches. init() has to run first, as both the skins and
 * the notch list are obtained through the editor.
 */
#include "synth/panels/GuiPaneMixSub.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneMixSubTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneMixSubTpl<GuiPart, JxvKnobBundle>;

std::array<pengui::Coord2D, GuiPaneMixSub::NBR_GAINS> const GuiPaneMixSub::_mix_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 38), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, 0);

int GuiPaneMixSub::build(GuiPaneLayout& layout)
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	mix_build_gains(gui, _gain_arr, _mix_coord_arr, group, [&skin] (pengui::Knob& k) { skin.setup_kn_62(k); });
	skin.setup_kn_54(_coarse._ctrl);
	pane_add(gui, _coarse, pengui::Coord2D(SUB_COARSE_CTRL_X, SUB_COARSE_CTRL_Y), group);
	skin.setup_kn_56(_fine._ctrl, true);
	pane_add(gui, _fine, pengui::Coord2D(SUB_FINE_CTRL_X, SUB_FINE_CTRL_Y), group);
	skin.setup_kn_57(_bright._ctrl);
	pane_add(gui, _bright, pengui::Coord2D(SUB_BRIGHT_CTRL_X, SUB_BRIGHT_CTRL_Y), group);
	skin.setup_sw_53(_bright_type._ctrl);
	pane_add(gui, _bright_type, pengui::Coord2D(SUB_FLT_CTRL_X, SUB_FLT_CTRL_Y), group);
	// Filled before the knob receives it. The knob refers to this member rather than to a copy, so
	// the list must live as long as the knob uses it.
	build_coarse_tune_notch_list();
	_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}
