/*
 * Skins the routing flags and the routing picture through the editor's control setup, which
 * requires set_gui() to have run.
 */
#include "synth/edition2/GuiPaneMixPath.h"

#include "synth/panels/GuiPaneMixPathTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneMixPathTpl<edition2::GuiPaneMixPath, edition2::GuiPart, edition2::GuiPaneLayout>;

namespace edition2
{

void GuiPaneMixPath::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	// Relies on the flags being numbered from 0 without gaps up to Flag_NBR_ELT.
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		skin.setup_ff_04(use_flag(Flag(f)));
	}
	skin.setup_sw_38(use_path());
}

} // namespace edition2
