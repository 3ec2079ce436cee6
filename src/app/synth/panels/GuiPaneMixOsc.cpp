/*
 * Computes the places of the eight gain knobs, then skins the oscillator mixer's controls and adds
 * them to one group. init() must have set the editor before build() runs.
 */
#include "synth/panels/GuiPaneMixOsc.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneMixOscTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneMixOscTpl<GuiPart, JxvKnobBundle>;

// Moving the whole grid means changing only this first point; the distances are relative.
std::array<pengui::Coord2D, GuiPaneMixOsc::NBR_GAINS> const GuiPaneMixOsc::_ctrl_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 111), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, GROUP_OFFSET_Y);

int GuiPaneMixOsc::build(GuiPaneLayout& layout)
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The skin goes in as a function, so the shared helper needs no knowledge of this edition's
	// knob.
	mix_build_gains(gui, _gain_arr, _ctrl_coord_arr, group, [&skin] (pengui::Knob& k) { skin.setup_kn_62(k); });
	skin.setup_kn_59(_spread._ctrl);
	pane_add(gui, _spread, pengui::Coord2D(OSC_SPREAD_CTRL_X, OSC_SPREAD_CTRL_Y), group);
	skin.setup_kn_59(_bal._ctrl);
	pane_add(gui, _bal, pengui::Coord2D(OSC_BAL_CTRL_X, OSC_BAL_CTRL_Y), group);
	skin.setup_kn_59(_sub_gain._ctrl);
	pane_add(gui, _sub_gain, pengui::Coord2D(SUB_AMT_CTRL_X, SUB_AMT_CTRL_Y), group);
	return 0;
}
