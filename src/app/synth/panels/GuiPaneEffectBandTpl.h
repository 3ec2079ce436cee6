#pragma once

#include "synth/panels/CutoffCtrlListener.h"
#include "synth/panels/DistoLvlListener.h"
#include "synth/panels/FilterRcMgr.h"
#include "synth/panels/FilterTypeListener.h"
#include "synth/panels/GuiBandCtrlMgr.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/editor/PaneInterface.h"
#include "synth/panels/RcMgr.h"
#include "synth/panels/VuMeterBandListener.h"

#include "jx_lib/FilterTypeCtrl.h"
#include "jx_lib/TimeNListenerDlyTime.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"

#include <array>
#include <cstddef>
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
class TextBox;
}

// One effect band of the effect pane as both editions have it: tap delay,
// filter with its type control, distortion, dry/wet, gain and pan. Knobs
// that have no effect in the current state are dimmed by the band's control
// manager. Each parameter's listener carries a mirror manager, and each
// switch of the filter-type control a filter-switch manager, which move the
// same setting of the other bands along on a right-button gesture.
// The edition's band D gives the places, the skins, the meters and the link
// indicators' placing; P is the edition's panel base, L its pane layout, DC
// the delay control's kind. Editor thread only.
template <class D, class P, class L, class DC>
class GuiPaneEffectBandTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int FIRST_INDEX = 652;
	static constexpr int BLOCK_LEN = 141;
	static constexpr int NBR_BANDS = 4;

	// Offsets of the parameters in a band's block.
	enum Offset
	{
		Offset_DELAY = 0,
		Offset_FILT_TYPE = 14,
		Offset_CUTOFF = 15,
		Offset_FATNESS = 29,
		Offset_RES = 43,
		Offset_DIST_TYPE = 57,
		Offset_DIST_LVL = 71,
		Offset_DIST_DENS = 85,
		Offset_DRY_WET = 99,
		Offset_GAIN = 113,
		Offset_PAN = 127
	};

	static constexpr int NBR_DELAY_NOTCHES = 21;
	// The delay control's notches in beats.
	static const double _delay_time_notch_list [NBR_DELAY_NOTCHES];

	GuiPaneEffectBandTpl();
	~GuiPaneEffectBandTpl() override = default;

	// band: 0 to 3. Binds every control to its parameter; returns 0.
	int init(Gui& gui, int band);
	// After init: skins, places, connects and pushes into the layout's
	// group; returns 0.
	int build(L& layout);
	void setup_fatness_tb(pengui::TextBox& tb);
	void show() override {}
	void hide() override {}
	void restore() {}

	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);
	// Band 0 shows the link on its indicator; the others dim the knob the
	// link drives.
	void notify_delay_link(bool on_flag);
	void notify_freq_link(bool on_flag);
	// The pan knob is dimmed while the right channel of the main output is
	// not connected.
	void notify_band_path_changed();

	int get_band_index() const { return _band_index; }
	int get_band_base_index() const { return _band_base; }

	GuiBandCtrlMgr& use_ctrl_mgr() { return _ctrl_mgr; }
	DC& use_delay_ctrl() { return _delay_ctrl; }
	pengui::Knob& use_cutoff_knob() { return _cutoff_knob; }
	pengui::Knob& use_fatness_knob() { return _fatness_knob; }
	pengui::Knob& use_res_knob() { return _res_knob; }
	pengui::Knob& use_dist_lvl_knob() { return _dist_lvl_knob; }
	pengui::Knob& use_dist_type_knob() { return _dist_type_knob; }
	pengui::Knob& use_dist_dens_knob() { return _dist_dens_knob; }
	pengui::Knob& use_gain_knob() { return _gain_knob; }
	pengui::Knob& use_pan_knob() { return _pan_knob; }
	pengui::Knob& use_dry_wet_knob() { return _dry_wet_knob; }
	jx_lib::FilterTypeCtrl& use_filter_type_ctrl() { return _ftype_ctrl; }
	FilterTypeListener& use_filter_type_listener() { return _ftype_listener; }
	DistoLvlListener& use_dist_lvl_listener() { return _dist_lvl_listener; }
	CutoffCtrlListener& use_cutoff_listener() { return _cutoff_listener; }
	pengui::FlipFlop& use_delay_link_ind() { return _delay_link_ind; }
	pengui::FlipFlop& use_freq_link_ind() { return _freq_link_ind; }
	RcMgr<652, 141, 4>& use_rc_mgr(int offset) { return _rc_mgr_arr [size_t(offset)]; }
	FilterRcMgr<652, 141>& use_filter_rc_mgr(int k) { return _filter_rc_mgr_arr [size_t(k)]; }

protected:
	// A level meter of the band: its listener reads the band's level of
	// type from dsp_ptr (none: the meter stays still); pushed into group.
	void add_meter(pengui::ControlInterface& ctrl, VuMeterBandListener& listener, int type, JxvGuiDspInterface* dsp_ptr,
	               pengui::CtrlGroupItem& group);

private:
	D& self() { return static_cast<D&>(*this); }
	void add_knob(pengui::Knob& knob, mppi::ListenerBase& listener, int offset, pengui::Coord2D const& pos,
	              pengui::CtrlGroupItem& group);
	void build_filter_type(pengui::CtrlGroupItem& group);
	void attach_mirror_mgrs();
	// The managers of the delay, cutoff, fatness, resonance, distortion
	// level, type and density, gain and pan knobs.
	std::array<JxvMainParamMgr*, GuiBandCtrlMgr::CtrlOffset_NBR_ELT> mod_mgr_arr();

	int _band_index = -1;
	int _band_base = -999999;

	JxvMainParamMgr _delay_mgr;
	jx_lib::TimeNListenerDlyTime _delay_listener;
	DC _delay_ctrl;
	pengui::FlipFlop _delay_link_ind;

	JxvMainParamMgr _cutoff_mgr;
	CutoffCtrlListener _cutoff_listener;
	pengui::Knob _cutoff_knob;
	pengui::FlipFlop _freq_link_ind;

	JxvMainParamMgr _fatness_mgr;
	mppi::MainParamCtrlListener _fatness_listener;
	pengui::Knob _fatness_knob;

	JxvMainParamMgr _res_mgr;
	mppi::MainParamCtrlListener _res_listener;
	pengui::Knob _res_knob;

	JxvMainParamMgr _ftype_mgr;
	FilterTypeListener _ftype_listener;
	jx_lib::FilterTypeCtrl _ftype_ctrl;

	JxvMainParamMgr _dist_lvl_mgr;
	DistoLvlListener _dist_lvl_listener;
	pengui::Knob _dist_lvl_knob;

	JxvMainParamMgr _dist_type_mgr;
	mppi::MainParamCtrlListener _dist_type_listener;
	pengui::Knob _dist_type_knob;

	JxvMainParamMgr _dist_dens_mgr;
	mppi::MainParamCtrlListener _dist_dens_listener;
	pengui::Knob _dist_dens_knob;

	JxvMainParamMgr _gain_mgr;
	mppi::MainParamCtrlListener _gain_listener;
	pengui::Knob _gain_knob;

	JxvMainParamMgr _pan_mgr;
	mppi::MainParamCtrlListener _pan_listener;
	pengui::Knob _pan_knob;

	JxvMainParamMgr _dry_wet_mgr;
	mppi::MainParamCtrlListener _dry_wet_listener;
	pengui::Knob _dry_wet_knob;

	GuiBandCtrlMgr _ctrl_mgr;

	std::array<RcMgr<652, 141, 4>, BLOCK_LEN> _rc_mgr_arr;
	std::array<FilterRcMgr<652, 141>, jx_lib::FilterTypeCtrl::NBR_SWITCH_LISTENERS> _filter_rc_mgr_arr;
};
