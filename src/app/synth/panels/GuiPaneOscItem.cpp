/*
 * Holds the explicit instantiation of the oscillator item template for this edition, and the
 * skinning step that the template's build calls before it places the controls.
 */
#include "synth/panels/GuiPaneOscItem.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneOscItemTpl.hpp"
#include "synth/editor/JxvGuiCtrlSetup.h"

// Pairs with the extern template line of the header; without it, users of the class would not
// link.
template class GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvFaderBundle>;

void GuiPaneOscItem::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_kn_54(use_slave_coarse()._ctrl);
	skin.setup_kn_56(use_slave_fine()._ctrl, true);
	skin.setup_kn_54(use_master_coarse()._ctrl);
	skin.setup_kn_56(use_master_fine()._ctrl, true);
	skin.setup_kn_55(use_sync_speed()._ctrl);
	skin.setup_kn_57(use_sync_pos()._ctrl);
	skin.setup_fd_38(use_pitch_link()._ctrl);
	skin.setup_fd_38(use_speed_link()._ctrl);
	skin.setup_kn_56(use_auto_gain()._ctrl, true);
	skin.setup_ff_77(use_pbk_mode()._ctrl);
	skin.setup_ff_78(use_sync_style()._ctrl);
	skin.setup_pl_10(use_status());
}
