/*
 * Gives the band links their looks and puts the two link indicators on screen, always through the
 * editor's control setup, so set_gui() must have run before either hook.
 */
#include "synth/edition2/GuiPaneEffectGlob.h"

#include "synth/panels/GuiPaneEffectGlobTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

// The template's bodies are compiled here, where the layout type, only forward-declared in the
// header, is complete.
template class GuiPaneEffectGlobTpl<edition2::GuiPaneEffectGlob, edition2::GuiPart, edition2::GuiPaneLayout>;

namespace edition2
{

// Skins only: nothing is placed or added to a group here.
void GuiPaneEffectGlob::do_skin_ctrls(pengui::FlipFlop& delay_ff, pengui::FlipFlop& freq_ff,
                                      pengui::FlipFlop& mode_ff, pengui::Knob& ratio_knob)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_ff_04(delay_ff);
	skin.setup_ff_04(freq_ff);
	skin.setup_ff_04(mode_ff);
	skin.setup_kn_47(ratio_knob);
}

// Handles each indicator completely before the next, so the delay indicator precedes the cutoff
// one in the group.
void GuiPaneEffectGlob::do_build_link_inds(pengui::FlipFlop& delay_ind, pengui::FlipFlop& freq_ind,
                                           pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_ff_18(delay_ind);
	delay_ind.set_rel_coord(pengui::Coord2D(DELAY_LNK_LED_X, DELAY_LNK_LED_Y));
	group.push_back(delay_ind);
	skin.setup_ff_18(freq_ind);
	freq_ind.set_rel_coord(pengui::Coord2D(CUTOFF_LNK_LED_X, CUTOFF_LNK_LED_Y));
	group.push_back(freq_ind);
}

} // namespace edition2
