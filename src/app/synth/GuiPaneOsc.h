/*
 * Declares the composite pane for the sound sources, which holds its child panes by value, so they
 * live exactly as long as it does. Callers start it with init and then build, and reach a child
 * through its accessor; changes of units and user level come in here and are passed down to the
 * children concerned.
 */
#pragma once

#include "synth/GuiPaneMixNoise.h"
#include "synth/GuiPaneMixOsc.h"
#include "synth/GuiPaneMixPlMgr.h"
#include "synth/GuiPaneMixRm.h"
#include "synth/GuiPaneMixSub.h"
#include "synth/GuiPaneOscGlobal.h"
#include "synth/GuiPaneOscItem.h"
#include "synth/GuiPaneOscPlMgr.h"
#include "synth/GuiPart.h"
#include "synth/PaneInterface.h"

#include "pengui/PicLayer.h"

class GuiPaneLayout;

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

// The centre pane of the voice's sources: both sample oscillators, the
// voice-wide controls, the mixer's source rows and two pictures of where
// the sources go.
class GuiPaneOsc : public GuiPart, public PaneInterface
{
public:
	// Matches the two separate members _osc_0 and _osc_1, so a change of the number alone adds no
	// pane.
	static constexpr int NBR_OSC = 2;
	static constexpr int OSC_PL_X = 148;
	static constexpr int OSC_PL_Y = 131;
	static constexpr int MIX_PL_X = 110;
	static constexpr int MIX_PL_Y = 37;

	GuiPaneOsc() = default;
	~GuiPaneOsc() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override;
	void hide() override;
	void restore() {}

	void set_ui_level_expert(bool flag);
	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);

	// 0 gives the first oscillator and any other value the second, so i is not range-checked.
	GuiPaneOscItem& use_osc_pane(int i) { return (i == 0) ? _osc_0 : _osc_1; }
	GuiPaneOscGlobal& use_global_pane() { return _global; }
	GuiPaneMixPlMgr& use_mix_pl_mgr() { return _mix_pl_mgr; }
	GuiPaneOscPlMgr& use_osc_pl_mgr() { return _osc_pl_mgr; }
	GuiPaneMixNoise& use_mix_noise() { return _mix_noise; }
	GuiPaneMixRm& use_mix_rm() { return _mix_rm; }
	GuiPaneMixSub& use_mix_sub() { return _mix_sub; }
	GuiPaneMixOsc& use_mix_osc() { return _mix_osc; }
	pengui::PicLayer& use_mix_pl() { return _mix_pl; }
	pengui::PicLayer& use_osc_pl() { return _osc_pl; }

private:
	GuiPaneOscItem _osc_0;
	GuiPaneOscItem _osc_1;
	GuiPaneMixNoise _mix_noise;
	GuiPaneMixRm _mix_rm;
	GuiPaneMixSub _mix_sub;
	GuiPaneMixOsc _mix_osc;
	GuiPaneOscGlobal _global;
	// Each manager is tied by init to the picture declared right after it.
	GuiPaneMixPlMgr _mix_pl_mgr;
	pengui::PicLayer _mix_pl;
	GuiPaneOscPlMgr _osc_pl_mgr;
	pengui::PicLayer _osc_pl;
};
