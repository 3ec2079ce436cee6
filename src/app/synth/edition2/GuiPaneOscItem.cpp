/*
 * Gives an oscillator item's knobs, flip-flops and status picture their skins; positions are left
 * to the constants in the header.
 */
#include "synth/edition2/GuiPaneOscItem.h"

#include "synth/panels/GuiPaneOscItemTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneOscItemTpl<edition2::GuiPaneOscItem, edition2::GuiPart, edition2::GuiPaneLayout, JxvKnobBundle>;

namespace edition2
{

void GuiPaneOscItem::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_kn_37(use_slave_coarse()._ctrl, true);
	// Set after the skin, so that COARSE_KNOB_HEIGHT stands whatever height the skin may bring.
	// Keep this order for the master knob below too.
	use_slave_coarse()._ctrl.set_height(COARSE_KNOB_HEIGHT);
	skin.setup_kn_48(use_slave_fine()._ctrl);
	skin.setup_kn_37(use_master_coarse()._ctrl, true);
	use_master_coarse()._ctrl.set_height(COARSE_KNOB_HEIGHT);
	skin.setup_kn_48(use_master_fine()._ctrl);
	skin.setup_kn_37(use_sync_speed()._ctrl, true);
	skin.setup_kn_37(use_sync_pos()._ctrl, true);
	skin.setup_kn_47(use_pitch_link()._ctrl);
	skin.setup_kn_47(use_speed_link()._ctrl);
	skin.setup_kn_47(use_auto_gain()._ctrl);
	skin.setup_ff_04(use_pbk_mode()._ctrl);
	skin.setup_ff_04(use_sync_style()._ctrl);
	// The status is passed directly, whereas the knobs and flip-flops are reached through their
	// bundle's _ctrl.
	skin.setup_pl_02(use_status());
}

} // namespace edition2
