#pragma once

#include "synth/panels/GuiPaneMixPlMgr.h"
#include "synth/panels/GuiPaneOscPlMgr.h"
#include "synth/editor/PaneInterface.h"

#include "pengui/PicLayer.h"

#include <type_traits>
#include <utility>

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

// The centre pane of the voice's sources as both editions have it: both
// sample oscillators, the voice-wide controls, the mixer's source rows and
// the pictures of where the sources go. T names the edition's panel base
// (Part), pane layout (Layout), panes (Item, Global, MixNoise, MixRm,
// MixSub, MixOsc) and whether the oscillator picture shows the noise and
// sub levels (SHOW_SOURCE_LEVELS); the edition's pane D places its
// pictures (do_build_pictures).
template <class D, class T>
class GuiPaneOscTpl : public T::Part, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<typename T::Part const&>().get_gui())>;
	using Layout = typename T::Layout;
	using Item = typename T::Item;
	using Global = typename T::Global;
	using MixNoise = typename T::MixNoise;
	using MixRm = typename T::MixRm;
	using MixSub = typename T::MixSub;
	using MixOsc = typename T::MixOsc;

	static constexpr int NBR_OSC = 2;

	GuiPaneOscTpl() = default;
	~GuiPaneOscTpl() override = default;

	int init(Gui& gui);
	int build(Layout& layout);
	void show() override;
	void hide() override;
	void restore() {}

	void set_ui_level_expert(bool flag);
	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);

	Item& use_osc_pane(int i) { return (i == 0) ? _osc_0 : _osc_1; }
	Global& use_global_pane() { return _global; }
	GuiPaneMixPlMgr& use_mix_pl_mgr() { return _mix_pl_mgr; }
	GuiPaneOscPlMgr& use_osc_pl_mgr() { return _osc_pl_mgr; }
	MixNoise& use_mix_noise() { return _mix_noise; }
	MixRm& use_mix_rm() { return _mix_rm; }
	MixSub& use_mix_sub() { return _mix_sub; }
	MixOsc& use_mix_osc() { return _mix_osc; }
	pengui::PicLayer& use_mix_pl() { return _mix_pl; }
	pengui::PicLayer& use_osc_pl() { return _osc_pl; }

private:
	Item _osc_0;
	Item _osc_1;
	MixNoise _mix_noise;
	MixRm _mix_rm;
	MixSub _mix_sub;
	MixOsc _mix_osc;
	Global _global;
	GuiPaneMixPlMgr _mix_pl_mgr;
	pengui::PicLayer _mix_pl;
	GuiPaneOscPlMgr _osc_pl_mgr { T::SHOW_SOURCE_LEVELS };
	pengui::PicLayer _osc_pl;
};
