/*
 * Supplies the first edition's places and hooks to the shared template for the links between the
 * bands, which takes this class as its argument and calls the private hooks by static cast. The
 * controls, listeners and link managers live in the template; this class stores nothing.
 */
#pragma once

#include "synth/panels/GuiPaneEffectGlobTpl.h"
#include "synth/panels/GuiPart.h"

class GuiPaneEffectGlob;
class GuiPaneLayout;

extern template class GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>;

// The first edition's links between the bands, at the right of the effect
// pane; the link indicators are not placed.
class GuiPaneEffectGlob : public GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>
{
public:
	static constexpr int DELAY_LNK_CTRL_X = 371;
	static constexpr int DELAY_LNK_CTRL_Y = 71;
	// The CUTOFF_LNK places belong to the template's frequency link controls, the VAL one to the
	// ratio knob.
	static constexpr int CUTOFF_LNK_CTRL_X = 380;
	static constexpr int CUTOFF_LNK_CTRL_Y = 105;
	static constexpr int CUTOFF_LNK_MODE_CTRL_X = 396;
	static constexpr int CUTOFF_LNK_MODE_CTRL_Y = 125;
	static constexpr int CUTOFF_LNK_VAL_CTRL_X = 378;
	static constexpr int CUTOFF_LNK_VAL_CTRL_Y = 141;

	GuiPaneEffectGlob() = default;
	~GuiPaneEffectGlob() override = default;

private:
	friend class GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls(pengui::FlipFlop& delay_ff, pengui::FlipFlop& freq_ff, pengui::FlipFlop& mode_ff,
	                   pengui::Knob& ratio_knob);
	// Called in each build even with nothing to place; the notifications still set the indicators'
	// values.
	void do_build_link_inds(pengui::FlipFlop& /*delay_ind*/, pengui::FlipFlop& /*freq_ind*/,
	                        pengui::CtrlGroupItem& /*group*/) {}
};
