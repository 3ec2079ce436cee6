/*
 * Declares the pane part that holds the controls linking the bands, with everything a control
 * needs kept beside it: parameter manager, listener and widget. init has to come before build,
 * because build works through the GUI pointer that init stores. The notify methods write to the
 * indicators, not to the switches, so they don't alter the linked parameters' own controls.
 */
#pragma once

#include "synth/DelayLinkMgr.h"
#include "synth/FreqLinkMgr.h"
#include "synth/GuiPart.h"
#include "synth/JxvMainParamMgr.h"
#include "synth/PaneInterface.h"

#include "mppi/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"

class GuiPaneLayout;

namespace mppi
{
class TimeUnit;
}

// The links between the bands: delay times linked, filter frequencies
// linked with their mode and ratio. Editor thread only.
class GuiPaneEffectGlob : public GuiPart, public PaneInterface
{
public:
	// Each index is used twice, to bind the control in init and to place it in build, and has to
	// name the same parameter in both.
	static constexpr int DELAY_LNK_INDEX = 632;
	static constexpr int FREQ_LNK_INDEX = 633;
	static constexpr int FREQ_LNK_MODE_INDEX = 634;
	static constexpr int FREQ_LNK_RATIO_INDEX = 635;

	// The CUTOFF names belong to the controls called freq elsewhere: CUTOFF_LNK places
	// _freq_lnk_ff and CUTOFF_LNK_VAL places _freq_lnk_ratio_knob.
	static constexpr int DELAY_LNK_CTRL_X = 371;
	static constexpr int DELAY_LNK_CTRL_Y = 71;
	static constexpr int CUTOFF_LNK_CTRL_X = 380;
	static constexpr int CUTOFF_LNK_CTRL_Y = 105;
	static constexpr int CUTOFF_LNK_MODE_CTRL_X = 396;
	static constexpr int CUTOFF_LNK_MODE_CTRL_Y = 125;
	static constexpr int CUTOFF_LNK_VAL_CTRL_X = 378;
	static constexpr int CUTOFF_LNK_VAL_CTRL_Y = 141;

	GuiPaneEffectGlob() = default;
	~GuiPaneEffectGlob() override = default;

	// Returns 0.
	int init(JXVarnixGui& gui);
	// After init; returns 0. The link indicators are not placed.
	int build(GuiPaneLayout& layout);
	// The interface asks for show and hide, but this part has nothing to switch, so they do
	// nothing.
	void show() override {}
	void hide() override {}
	void restore() {}

	void change_time_unit(mppi::TimeUnit const& unit);
	void notify_delay_link(bool on_flag);
	void notify_freq_link(bool on_flag);

	pengui::FlipFlop& use_delay_link_ff() { return _delay_lnk_ff; }
	pengui::FlipFlop& use_freq_link_ff() { return _freq_lnk_ff; }
	pengui::FlipFlop& use_freq_link_mode_ff() { return _freq_lnk_mode_ff; }
	pengui::Knob& use_freq_link_ratio_knob() { return _freq_lnk_ratio_knob; }
	pengui::FlipFlop& use_delay_link_ind() { return _delay_lnk_ind; }
	pengui::FlipFlop& use_freq_link_ind() { return _freq_lnk_ind; }
	DelayLinkMgr& use_delay_link_mgr() { return _delay_lnk_mgr; }
	FreqLinkMgr& use_freq_link_mgr() { return _freq_lnk_mgr; }

private:
	JxvMainParamMgr _delay_lnk_param_mgr;
	mppi::MainParamCtrlListener _delay_lnk_listener;
	pengui::FlipFlop _delay_lnk_ff;
	DelayLinkMgr _delay_lnk_mgr;
	// Bound to no parameter by init; within the class its value comes from notify_delay_link.
	pengui::FlipFlop _delay_lnk_ind;

	JxvMainParamMgr _freq_lnk_param_mgr;
	mppi::MainParamCtrlListener _freq_lnk_listener;
	pengui::FlipFlop _freq_lnk_ff;
	FreqLinkMgr _freq_lnk_mgr;
	pengui::FlipFlop _freq_lnk_ind;

	JxvMainParamMgr _freq_lnk_mode_mgr;
	mppi::MainParamCtrlListener _freq_lnk_mode_listener;
	pengui::FlipFlop _freq_lnk_mode_ff;

	JxvMainParamMgr _freq_lnk_ratio_mgr;
	mppi::MainParamCtrlListener _freq_lnk_ratio_listener;
	pengui::Knob _freq_lnk_ratio_knob;
};
