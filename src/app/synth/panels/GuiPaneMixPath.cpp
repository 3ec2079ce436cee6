/*
 * Gives the routing flags and their picture this edition's looks; the shared build() calls
 * do_skin_ctrls() before it places them.
 */
#include "synth/panels/GuiPaneMixPath.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneMixPathTpl.hpp"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>;

void GuiPaneMixPath::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_ff_81(use_flag(Flag_SER_GLOBAL));
	skin.setup_ff_79(use_flag(Flag_SER_12));
	skin.setup_ff_80(use_flag(Flag_SER_34));
	skin.setup_sw_49(use_path());
}
