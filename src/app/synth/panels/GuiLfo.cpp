/*
 * Supplies the two skinning hooks that GuiLfoTpl calls before placing a knob or switch.
 */
#include "synth/panels/GuiLfo.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

void GuiLfo::skin_knob(pengui::Knob& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_61(ctrl);
}

void GuiLfo::skin_switch(pengui::Switch& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_sw_48(ctrl);
}
