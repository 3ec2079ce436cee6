/*
 * Skins, places and adds the oscillator picture, the one picture this edition shows in the pane.
 */
#include "synth/edition2/GuiPaneOsc.h"

#include "synth/panels/GuiPaneOscTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"

// The sub-pane types reach the template through GuiPaneOscParts, so these bodies use this
// edition's panes.
template class GuiPaneOscTpl<edition2::GuiPaneOsc, edition2::GuiPaneOscParts>;

namespace edition2
{

void GuiPaneOsc::do_build_pictures(pengui::CtrlGroupItem& group)
{
	_gui_ptr->use_ctrl_setup().setup_pl_04(use_osc_pl());
	use_osc_pl().set_rel_coord(pengui::Coord2D(OSC_PL_X, OSC_PL_Y));
	group.push_back(use_osc_pl());
}

} // namespace edition2
