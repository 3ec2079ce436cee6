/*
 * Describes the pane that links the bands' delays and cutoffs, as positions and two hooks for the
 * shared template. The template knows this class by its first argument and, as a friend, may use
 * the private hooks. One hook covers the looks of the controls, the other the whole set-up of the
 * indicators.
 */
#pragma once

#include "synth/panels/GuiPaneEffectGlobTpl.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

class GuiPaneEffectGlob;
class GuiPaneLayout;

} // namespace edition2

extern template class GuiPaneEffectGlobTpl<edition2::GuiPaneEffectGlob, edition2::GuiPart, edition2::GuiPaneLayout>;

namespace edition2
{

// This edition's links between the bands, in a column at the pane's left,
// each link flip-flop with its indicator.
class GuiPaneEffectGlob : public GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>
{
public:
	// The delay flip-flop at (38, 13) sits beside its indicator at (12, 14), while the cutoff one
	// at (12, 55) sits below its indicator at (12, 34).
	static constexpr int DELAY_LNK_CTRL_X = 38;
	static constexpr int DELAY_LNK_CTRL_Y = 13;
	static constexpr int DELAY_LNK_LED_X = 12;
	static constexpr int DELAY_LNK_LED_Y = 14;
	static constexpr int CUTOFF_LNK_CTRL_X = 12;
	static constexpr int CUTOFF_LNK_CTRL_Y = 55;
	static constexpr int CUTOFF_LNK_LED_X = 12;
	static constexpr int CUTOFF_LNK_LED_Y = 34;
	static constexpr int CUTOFF_LNK_MODE_CTRL_X = 12;
	static constexpr int CUTOFF_LNK_MODE_CTRL_Y = 74;
	static constexpr int CUTOFF_LNK_VAL_CTRL_X = 72;
	static constexpr int CUTOFF_LNK_VAL_CTRL_Y = 69;

	GuiPaneEffectGlob() = default;
	~GuiPaneEffectGlob() override = default;

private:
	friend class GuiPaneEffectGlobTpl<GuiPaneEffectGlob, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls(pengui::FlipFlop& delay_ff, pengui::FlipFlop& freq_ff, pengui::FlipFlop& mode_ff,
	                   pengui::Knob& ratio_knob);
	void do_build_link_inds(pengui::FlipFlop& delay_ind, pengui::FlipFlop& freq_ind, pengui::CtrlGroupItem& group);
};

} // namespace edition2
