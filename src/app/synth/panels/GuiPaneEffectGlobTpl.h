#pragma once

#include "synth/panels/DelayLinkMgr.h"
#include "synth/panels/FreqLinkMgr.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/editor/PaneInterface.h"

#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"

#include <array>
#include <type_traits>
#include <utility>

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

namespace pengui
{
class CtrlGroupItem;
}

// The links between the bands as both editions have them: delay times
// linked, filter frequencies linked with their mode and ratio. The edition's
// pane D gives the places and skins (do_skin_ctrls) and places the link
// indicators or not (do_build_link_inds); P is the edition's panel base, L
// its pane layout. Editor thread only.
template <class D, class P, class L>
class GuiPaneEffectGlobTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int DELAY_LNK_INDEX = 632;
	static constexpr int FREQ_LNK_INDEX = 633;
	static constexpr int FREQ_LNK_MODE_INDEX = 634;
	static constexpr int FREQ_LNK_RATIO_INDEX = 635;
	// The link indicators' automatic changes.
	static constexpr int LINK_PRIO = 2;

	GuiPaneEffectGlobTpl() = default;
	~GuiPaneEffectGlobTpl() override = default;

	// Returns 0.
	int init(Gui& gui);
	// After init; returns 0.
	int build(L& layout);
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
