/*
 * Skins the first edition's link controls when the template's build asks for it, before they are
 * placed: one skin for each flip-flop, and for the ratio knob the one the band's delay knob uses.
 */
#include "synth/panels/GuiPaneEffectGlob.h"

#include "synth/panels/GuiPaneEffectGlobTpl.hpp"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>;

void GuiPaneEffectGlob::do_skin_ctrls(pengui::FlipFlop& delay_ff, pengui::FlipFlop& freq_ff,
                                      pengui::FlipFlop& mode_ff, pengui::Knob& ratio_knob)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_ff_82(delay_ff);
	skin.setup_ff_83(freq_ff);
	skin.setup_ff_84(mode_ff);
	skin.setup_kn_56(ratio_knob, true);
}
