/*
 * Gives an envelope modulation knob its look from the editor's control setup.
 */
#include "synth/GuiModAdsr.h"

#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"

void GuiModAdsr::skin_knob(pengui::Knob& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_61(ctrl);
}
