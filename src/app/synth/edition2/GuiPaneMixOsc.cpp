/*
 * Builds the oscillator mixer in one pass over a single group: the gain faders through a shared
 * helper, then spread, balance and sub-oscillator gain one by one.
 */
#include "synth/edition2/GuiPaneMixOsc.h"

#include "synth/panels/GuiPaneMixOscTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneMixOscTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

int GuiPaneMixOsc::build(GuiPaneLayout& layout)
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The helper receives the fader skin as a callback, which keeps it independent of this
	// edition's setup class. The remaining controls are skinned by hand just before they are
	// added.
	mix_build_gains(gui, _gain_arr, _ctrl_coord_arr, group, [&skin] (pengui::Fader& f) { skin.setup_fd_32(f); });
	skin.setup_fd_33(_spread._ctrl);
	pane_add(gui, _spread, pengui::Coord2D(OSC_SPREAD_CTRL_X, OSC_SPREAD_CTRL_Y), group);
	skin.setup_fd_33(_bal._ctrl);
	pane_add(gui, _bal, pengui::Coord2D(OSC_BAL_CTRL_X, OSC_BAL_CTRL_Y), group);
	skin.setup_kn_48(_sub_gain._ctrl);
	pane_add(gui, _sub_gain, pengui::Coord2D(SUB_AMT_CTRL_X, SUB_AMT_CTRL_Y), group);
	return 0;
}

} // namespace edition2
