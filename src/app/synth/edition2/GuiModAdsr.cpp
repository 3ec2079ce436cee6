/*
 * Skins each knob the envelope template passes in with the host's setup_kn_49().
 */
#include "synth/edition2/GuiModAdsr.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

namespace edition2
{

void GuiModAdsr::skin_knob(pengui::Knob& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_49(ctrl);
}

} // namespace edition2
