/*
 * Skins each envelope knob through the editor pointer that init stores.
 */
#include "synth/panels/GuiModAdsr.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

void GuiModAdsr::skin_knob(pengui::Knob& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_61(ctrl);
}
