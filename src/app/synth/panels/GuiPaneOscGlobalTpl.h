#pragma once

#include "synth/panels/JxvCutoffKnobBundle.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/panels/JxvSwitchBundle.h"
#include "synth/editor/PaneInterface.h"
#include "synth/engine/SplProcGuiInterface.h"

#include "pengui/Coord2D.h"

#include <type_traits>
#include <utility>

class JxvGuiDspInterface;

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

namespace pengui
{
class CtrlGroupItem;
}

// A level meter of a pane and the listener that feeds it.
template <class C, class Lst>
struct PaneMeter
{
	C _ctrl;
	Lst _listener;

	// Placed, fed from dsp_ptr (none: it stays still) and added on top of group.
	void hang(pengui::Coord2D const& pos, JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group);
};

// What the oscillator pane shows of the whole voice in both editions: the
// amplifier and the voice filter, then the edition's level meters. The
// edition's pane D gives the places, skins the four controls
// (do_skin_ctrls) and builds its meters (do_build_meters); P is the
// edition's panel base, L its pane layout.
template <class D, class P, class L>
class GuiPaneOscGlobalTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int VCA_INDEX = 390;
	static constexpr int FLT_FREQ_INDEX = 234;
	static constexpr int FLT_Q_INDEX = 248;
	static constexpr int FLT_TYPE_INDEX = 233;

	GuiPaneOscGlobalTpl() = default;
	~GuiPaneOscGlobalTpl() override = default;

	int init(Gui& gui);
	// The meters stay still when the editor's DSP part is not the synthesizer's.
	int build(L& layout);
	void show() override {}
	void hide() override {}
	void restore() {}

	void set_ui_level_expert(bool flag) { _expert_flag = flag; }
	bool is_ui_level_expert() const { return _expert_flag; }
	void refresh_expert_controls() {}
	void set_global_spl_status(SplProcGuiInterface::GlobStatus /*status*/) {}
	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);

	JxvKnobBundle& use_vca() { return _vca; }
	JxvCutoffKnobBundle& use_cutoff() { return _cutoff; }
	JxvKnobBundle& use_reso() { return _reso; }
	JxvSwitchBundle& use_flt_type() { return _flt_type; }

private:
	bool _expert_flag = false;
	JxvKnobBundle _vca;
	JxvCutoffKnobBundle _cutoff;
	JxvKnobBundle _reso;
	JxvSwitchBundle _flt_type;
};
