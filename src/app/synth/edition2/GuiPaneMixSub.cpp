/*
 * Builds the sub-oscillator pane in one group: gain faders first, then the tuning knobs, then the
 * brightness knob and its filter switch. Each single control is skinned before it is added. The
 * coarse knob's notches come last, once the control is in place.
 */
#include "synth/edition2/GuiPaneMixSub.h"

#include "synth/panels/GuiPaneMixSubTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneMixSubTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

int GuiPaneMixSub::build(GuiPaneLayout& layout)
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	mix_build_gains(gui, _gain_arr, _mix_coord_arr, group, [&skin] (pengui::Fader& f) { skin.setup_fd_32(f); });
	skin.setup_kn_37(_coarse._ctrl, true);
	pane_add(gui, _coarse, pengui::Coord2D(SUB_COARSE_CTRL_X, SUB_COARSE_CTRL_Y), group);
	skin.setup_kn_48(_fine._ctrl);
	pane_add(gui, _fine, pengui::Coord2D(SUB_FINE_CTRL_X, SUB_FINE_CTRL_Y), group);
	skin.setup_kn_47(_bright._ctrl);
	pane_add(gui, _bright, pengui::Coord2D(SUB_BRIGHT_CTRL_X, SUB_BRIGHT_CTRL_Y), group);
	skin.setup_sw_33(_bright_type._ctrl);
	pane_add(gui, _bright_type, pengui::Coord2D(SUB_FLT_CTRL_X, SUB_FLT_CTRL_Y), group);
	// Build the list first, then hand it over, so that the knob is given the finished notches.
	build_coarse_tune_notch_list();
	_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}

} // namespace edition2
