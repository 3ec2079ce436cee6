/*
 * Skins this edition's two oscillator pane pictures and adds them to the group the caller passes
 * in.
 */
#include "synth/panels/GuiPaneOsc.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneOscTpl.hpp"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"

template class GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>;

void GuiPaneOsc::do_build_pictures(pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_pl_08(use_osc_pl());
	use_osc_pl().set_rel_coord(pengui::Coord2D(OSC_PL_X, OSC_PL_Y));
	// Added before the mixer's picture, which has to lie on top of this one.
	group.push_back(use_osc_pl());
	skin.setup_pl_07(use_mix_pl());
	use_mix_pl().set_rel_coord(pengui::Coord2D(MIX_PL_X, MIX_PL_Y));
	group.push_back(use_mix_pl());
}
