/*
 * Ties the controls of one effect band to its block of parameters and lays them out in the pane.
 * init comes first: it stores the band, derives the parameter base and binds the controls to their
 * listeners and managers. build then styles and places each control, adds it to the band's group
 * and finally attaches the mirror managers. Later the unit changes are passed on to listeners and
 * managers, while the link and path notifications act through the link indicators or through
 * _ctrl_mgr, which holds the knobs given to it in init.
 */
#include "synth/GuiPaneEffectBand.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/DspInterface.h"
#include "mppi/HostDspInterface.h"
#include "mppi/MetaControlList.h"
#include "mppi/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

namespace
{

// The link indicators' automatic changes.
constexpr int LINK_PRIO = 2;
// The main output's right channel.
constexpr int PATH_PIN = 0;
constexpr int PATH_CHN = 1;

}  // namespace

// Pixel shifts for the filter switches, indexed by band: band 0's sit one pixel higher, band 2's
// two pixels to the left, band 3's one to the left.
const std::array<pengui::Coord2D, GuiPaneEffectBand::NBR_BANDS> GuiPaneEffectBand::_filt_type_offset_arr {
	pengui::Coord2D(0, -1), pengui::Coord2D(0, 0), pengui::Coord2D(-2, 0), pengui::Coord2D(-1, 0)
};

// Notches in ascending order, from 0 to 4. The 1.0 numerators matter: 1 / 128 in integers would be
// 0. The count must match NBR_DELAY_NOTCHES, as a shorter list would be filled up with zeros at
// the end, out of order.
const double GuiPaneEffectBand::_delay_time_notch_list [NBR_DELAY_NOTCHES] = {
	0, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
	3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4
};

GuiPaneEffectBand::GuiPaneEffectBand()
:	_delay_listener(_delay_time_notch_list, NBR_DELAY_NOTCHES)
{
}

GuiPaneEffectBand::~GuiPaneEffectBand() = default;

int GuiPaneEffectBand::init(JXVarnixGui& gui, int band)
{
	_band_index = band;
	// Bands occupy consecutive blocks of BLOCK_LEN parameters: band 2 starts 2 * BLOCK_LEN after
	// FIRST_INDEX. An Offset_ value then picks the parameter within the block.
	_band_base = FIRST_INDEX + BLOCK_LEN * band;
	set_gui(gui);
	int const b = _band_base;
	pane_bind_mod(gui, _delay_knob, _delay_listener, _delay_mgr, b + Offset_DELAY);
	pane_bind_mod(gui, _cutoff_knob, _cutoff_listener, _cutoff_mgr, b + Offset_CUTOFF);
	pane_bind_mod(gui, _fatness_knob, _fatness_listener, _fatness_mgr, b + Offset_FATNESS);
	pane_bind_mod(gui, _res_knob, _res_listener, _res_mgr, b + Offset_RES);
	// The filter type is the one control here bound without modulation, which is why its manager
	// is absent from mod_mgr_arr.
	pane_bind_plain(gui, _ftype_ctrl, _ftype_listener, _ftype_mgr, b + Offset_FILT_TYPE);
	pane_bind_mod(gui, _dist_lvl_knob, _dist_lvl_listener, _dist_lvl_mgr, b + Offset_DIST_LVL);
	pane_bind_mod(gui, _dist_type_knob, _dist_type_listener, _dist_type_mgr, b + Offset_DIST_TYPE);
	pane_bind_mod(gui, _dist_dens_knob, _dist_dens_listener, _dist_dens_mgr, b + Offset_DIST_DENS);
	pane_bind_mod(gui, _gain_knob, _gain_listener, _gain_mgr, b + Offset_GAIN);
	pane_bind_mod(gui, _pan_knob, _pan_listener, _pan_mgr, b + Offset_PAN);
	pane_bind_mod(gui, _dry_wet_knob, _dry_wet_listener, _dry_wet_mgr, b + Offset_DRY_WET);
	_ctrl_mgr.init(_delay_knob, _cutoff_knob, _res_knob, _fatness_knob, _dist_lvl_knob, _dist_type_knob,
	               _dist_dens_knob, _gain_knob, _pan_knob);
	return 0;
}

// Needs init first: _gui_ptr is dereferenced unchecked, and the parameter indices come from
// _band_base.
int GuiPaneEffectBand::build(GuiPaneLayout& layout)
{
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The pointer cast gives null for a DSP part of another type. The meters are then still built
	// and placed, but their listeners get no DSP.
	JXVarnixDsp* const dsp_ptr = dynamic_cast<JXVarnixDsp*>(gui.get_dsp());
	int const b = _band_base;

	switch (_band_index)
	{
	case 0: skin.setup_vn_11(_vu_out); break;
	case 1: skin.setup_vn_12(_vu_out); break;
	case 2: skin.setup_vn_13(_vu_out); break;
	// Band 3 takes the default branch.
	default: skin.setup_vn_14(_vu_out); break;
	}
	// Band 0's needle sits a pixel higher.
	int const vu_out_y = VU_OUT_CTRL_Y - ((_band_index == 0) ? 1 : 0);
	_vu_out.set_rel_coord(pengui::Coord2D(VU_OUT_CTRL_X, vu_out_y));
	skin.setup_vl_band_fp(_vu_in, _band_index);
	_vu_in.set_rel_coord(pengui::Coord2D(VU_IN_CTRL_X, VU_IN_CTRL_Y));
	struct Meter
	{
		pengui::ControlInterface& ctrl;
		VuMeterBandListener& listener;
		int type;
	};
	// Meter holds references, so although the list's elements are constant temporaries, the loop
	// sets up the band's own controls and listeners.
	for (Meter const& m : { Meter { _vu_out, _vu_out_listener, VuMeterBandListener::Type_OUTPUT },
	                        Meter { _vu_in, _vu_in_listener, VuMeterBandListener::Type_INPUT } })
	{
		m.listener.set_type(m.type);
		if (dsp_ptr != nullptr)
		{
			m.listener.set_dsp(*dsp_ptr);
		}
		m.listener.set_index_band(_band_index);
		// The listener is attached once its type, DSP and band are set, so the control never sees
		// it half configured.
		m.ctrl.set_listener(&m.listener);
		group.push_back(m.ctrl);
	}

	// The parameter controls below follow one pattern: style, place, add to the group. The
	// listener and index given to pane_place must be the pair that init bound, here
	// _delay_listener with b + Offset_DELAY.
	skin.setup_kn_56(_delay_knob, true);
	pane_place(gui, _delay_knob, _delay_listener, b + Offset_DELAY, pengui::Coord2D(DELAY_CTRL_X, DELAY_CTRL_Y));
	group.push_back(_delay_knob);

	skin.setup_kn_54(_cutoff_knob);
	pane_place(gui, _cutoff_knob, _cutoff_listener, b + Offset_CUTOFF, pengui::Coord2D(CUTOFF_CTRL_X, CUTOFF_CTRL_Y));
	_cutoff_listener.build_notch_list();
	group.push_back(_cutoff_knob);

	skin.setup_kn_56(_fatness_knob, true);
	pane_place(gui, _fatness_knob, _fatness_listener, b + Offset_FATNESS,
	           pengui::Coord2D(FATNESS_CTRL_X, FATNESS_CTRL_Y));
	group.push_back(_fatness_knob);

	skin.setup_kn_57(_res_knob);
	pane_place(gui, _res_knob, _res_listener, b + Offset_RES, pengui::Coord2D(RES_CTRL_X, RES_CTRL_Y));
	group.push_back(_res_knob);

	// The control itself shows nothing: its switches and label do.
	_ftype_ctrl.set_box(pengui::Rect(-1, -1, 1, 1));
	pane_place(gui, _ftype_ctrl, _ftype_listener, b + Offset_FILT_TYPE, pengui::Coord2D(2, 2));
	group.push_back(_ftype_ctrl);
	build_filter_type(group);

	skin.setup_kn_56(_dist_lvl_knob, true);
	pane_place(gui, _dist_lvl_knob, _dist_lvl_listener, b + Offset_DIST_LVL,
	           pengui::Coord2D(DIST_GAIN_CTRL_X, DIST_GAIN_CTRL_Y));
	group.push_back(_dist_lvl_knob);
	// _ctrl_mgr already has its knobs at this point, since init ran before build.
	_dist_lvl_listener.init(_ctrl_mgr);

	skin.setup_kn_56(_dist_type_knob, true);
	pane_place(gui, _dist_type_knob, _dist_type_listener, b + Offset_DIST_TYPE,
	           pengui::Coord2D(DIST_TYPE_CTRL_X, DIST_TYPE_CTRL_Y));
	group.push_back(_dist_type_knob);

	skin.setup_kn_56(_dist_dens_knob, true);
	pane_place(gui, _dist_dens_knob, _dist_dens_listener, b + Offset_DIST_DENS,
	           pengui::Coord2D(DIST_DENS_CTRL_X, DIST_DENS_CTRL_Y));
	group.push_back(_dist_dens_knob);

	skin.setup_kn_59(_gain_knob);
	pane_place(gui, _gain_knob, _gain_listener, b + Offset_GAIN, pengui::Coord2D(BAND_GAIN_CTRL_X, BAND_GAIN_CTRL_Y));
	group.push_back(_gain_knob);

	skin.setup_kn_59(_pan_knob);
	pane_place(gui, _pan_knob, _pan_listener, b + Offset_PAN, pengui::Coord2D(BAND_PAN_CTRL_X, BAND_PAN_CTRL_Y));
	group.push_back(_pan_knob);

	skin.setup_kn_59(_dry_wet_knob);
	pane_place(gui, _dry_wet_knob, _dry_wet_listener, b + Offset_DRY_WET,
	           pengui::Coord2D(BAND_WETDRY_CTRL_X, BAND_WETDRY_CTRL_Y));
	group.push_back(_dry_wet_knob);

	// Comes after build_filter_type, because the switch listeners are fetched from _ftype_ctrl,
	// which is initialised and built there.
	attach_mirror_mgrs();
	return 0;
}

// The two sub-type switches share one position and the four slope switches another, so they lie on
// top of each other. Moving one of them means moving its whole stack.
void GuiPaneEffectBand::build_filter_type(pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	// The index is not checked, so the band must lie in 0 to NBR_BANDS - 1. For band 2 the shift
	// is (-2, 0), which puts the type switch at TYPE_CTRL_X - 2, TYPE_CTRL_Y.
	pengui::Coord2D const off = _filt_type_offset_arr [size_t(_band_index)];
	pengui::Coord2D const type_pos = pengui::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y) + off;
	pengui::Coord2D const sub_pos = pengui::Coord2D(SUB_TYPE_CTRL_X, SUB_TYPE_CTRL_Y) + off;
	pengui::Coord2D const slope_pos = pengui::Coord2D(SLOPE_CTRL_X, SLOPE_CTRL_Y) + off;

	skin.setup_sw_54(_ftype_ctrl.use_type_switch());
	_ftype_ctrl.use_type_switch().set_rel_coord(type_pos);
	skin.setup_sw_55(_ftype_ctrl.use_bq_sub_type_switch());
	_ftype_ctrl.use_bq_sub_type_switch().set_rel_coord(sub_pos);
	skin.setup_sw_57(_ftype_ctrl.use_cb_sub_type_switch());
	_ftype_ctrl.use_cb_sub_type_switch().set_rel_coord(sub_pos);
	skin.setup_sw_56_6122436(_ftype_ctrl.use_slope_6122436_switch());
	_ftype_ctrl.use_slope_6122436_switch().set_rel_coord(slope_pos);
	skin.setup_sw_56_122436(_ftype_ctrl.use_slope_122436_switch());
	_ftype_ctrl.use_slope_122436_switch().set_rel_coord(slope_pos);
	skin.setup_sw_59(_ftype_ctrl.use_slope_2p4p_switch());
	_ftype_ctrl.use_slope_2p4p_switch().set_rel_coord(slope_pos);
	skin.setup_sw_58(_ftype_ctrl.use_slope_61218_switch());
	_ftype_ctrl.use_slope_61218_switch().set_rel_coord(slope_pos);

	_ftype_listener.init(_ftype_ctrl, _ctrl_mgr);
	_ftype_ctrl.init(group);
	_ftype_ctrl.build();
	setup_fatness_tb(_ftype_ctrl.use_label_tb());
}

// Styles the label that belongs to the filter type control. Its position takes no band shift,
// unlike the switches.
void GuiPaneEffectBand::setup_fatness_tb(pengui::TextBox& tb)
{
	JXVarnixGui& gui = *_gui_ptr;
	// Without this font the box keeps the one it has.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(1))
	{
		tb.set_font(*font_ptr);
	}
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_editable_flag(false);
	tb.set_frame_size(pengui::Coord2D(FATNESS_TB_W, FATNESS_TB_H));
	tb.set_justification(pengui::TextFrame::Justification(1));
	tb.set_font_color(FATNESS_COLOR);
	tb.set_text("1234567");
	// The box runs from -3 to 49 and from -5 to 11, thus 52 by 16 pixels. It reaches 3 pixels left
	// of the text's hot point at (0, 0) and 5 above it.
	tb.set_box(pengui::Rect(-3, -5, 49, 11));
	tb.set_background(gui.get_pic("tb_03_p"));
	tb.set_mask(gui.get_pic("tb_03_0"));
	tb.set_rel_coord(pengui::Coord2D(FATNESS_TB_X, FATNESS_TB_Y));
}

void GuiPaneEffectBand::attach_mirror_mgrs()
{
	struct Pair
	{
		pengui::DefaultEventListener& listener;
		int offset;
	};
	Pair const pair_arr [] = {
		{ _delay_listener, Offset_DELAY }, { _cutoff_listener, Offset_CUTOFF },
		{ _fatness_listener, Offset_FATNESS }, { _res_listener, Offset_RES },
		{ _ftype_listener, Offset_FILT_TYPE }, { _dist_lvl_listener, Offset_DIST_LVL },
		{ _dist_type_listener, Offset_DIST_TYPE }, { _dist_dens_listener, Offset_DIST_DENS },
		{ _gain_listener, Offset_GAIN }, { _pan_listener, Offset_PAN }, { _dry_wet_listener, Offset_DRY_WET }
	};
	for (Pair const& p : pair_arr)
	{
		// The slot is the parameter's offset in the band, not the position in pair_arr. The pairs
		// can therefore be reordered freely, but _rc_mgr_arr has to cover the largest offset used.
		p.listener.set_misc_mgr(_rc_mgr_arr [size_t(p.offset)]);
	}
	for (int k = 0; k < jx_lib::FilterTypeCtrl::NBR_SWITCH_LISTENERS; ++k)
	{
		FilterRcMgr<652, 141>& mgr = _filter_rc_mgr_arr [size_t(k)];
		// Each switch listener gets a manager of its own, and all these managers lead back to the
		// single _ftype_listener, as the switches together make up one parameter.
		_ftype_ctrl.use_switch_listener(k)->set_misc_mgr(mgr);
		mgr.set_filter_type_listener(&_ftype_listener);
	}
}

std::array<JxvMainParamMgr*, GuiBandCtrlMgr::CtrlOffset_NBR_ELT> GuiPaneEffectBand::mod_mgr_arr()
{
	// The size comes from CtrlOffset_NBR_ELT. An extra entry would not compile, but a missing one
	// would silently become a null pointer, which change_time_unit dereferences.
	return { &_delay_mgr, &_cutoff_mgr, &_fatness_mgr, &_res_mgr, &_dist_lvl_mgr, &_dist_type_mgr,
	         &_dist_dens_mgr, &_gain_mgr, &_pan_mgr };
}

void GuiPaneEffectBand::change_time_unit(mppi::TimeUnit const& unit)
{
	_delay_listener.change_time_unit(unit);
	for (JxvMainParamMgr* mgr_ptr : mod_mgr_arr())
	{
		mgr_ptr->change_time_unit(unit);
	}
}

void GuiPaneEffectBand::change_freq_unit(mppi::FreqUnit const& unit)
{
	_cutoff_listener.set_freq_unit(unit);
	// A new unit comes with no change of the parameter, so the display is refreshed explicitly.
	_cutoff_listener.update_display();
}

void GuiPaneEffectBand::notify_delay_link(bool on_flag)
{
	// Band 0 shows the link on its indicator, 1.0 for on and 0.0 for off. In the other bands the
	// delay knob itself turns transparent while the link is on.
	if (_band_index == 0)
	{
		_delay_link_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
	}
	else
	{
		_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_DELAY, on_flag);
	}
}

void GuiPaneEffectBand::notify_freq_link(bool on_flag)
{
	// Same split as for the delay link, with the frequency indicator in band 0 and the cutoff knob
	// elsewhere.
	if (_band_index == 0)
	{
		_freq_link_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
	}
	else
	{
		_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_CUTOFF, on_flag);
	}
}

void GuiPaneEffectBand::notify_band_path_changed()
{
	// Each step may yield null: no editor set yet, no DSP part, no host. The path flag and the pan
	// knob then stay as they are.
	mppi::DspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	mppi::HostDspInterface* const host_ptr = (dsp_ptr != nullptr) ? dsp_ptr->get_host() : nullptr;
	if (host_ptr == nullptr)
	{
		return;
	}
	bool const connected_flag = host_ptr->is_output_connected(PATH_PIN, PATH_CHN);
	// _ctrl_mgr keeps the last known state, so a repeated notification with the same connection
	// changes nothing.
	if (connected_flag == _ctrl_mgr.get_path_flag())
	{
		return;
	}
	_ctrl_mgr.set_path_flag(connected_flag);
	// The flag is inverted: with the right channel connected the pan knob is opaque, and without
	// it the knob turns transparent, as there is no second side to pan to.
	_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_PAN, !connected_flag);
}
