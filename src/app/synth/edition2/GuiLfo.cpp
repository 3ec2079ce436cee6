/*
 * Gives the LFO panel's knobs and switches this edition's skins, fetched from the host's control
 * setup through _gui_ptr.
 */
#include "synth/edition2/GuiLfo.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

namespace edition2
{

void GuiLfo::skin_knob(pengui::Knob& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_49(ctrl);
}

void GuiLfo::skin_switch(pengui::Switch& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_sw_42(ctrl);
}

} // namespace edition2
