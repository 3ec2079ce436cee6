/*
 * Binds, places and updates the controls of one effect band. init works out the band's first
 * parameter index and binds each control to its listener and manager; build then skins, places and
 * pushes the controls into the layout's group, calling the edition's do_ hooks on the way, and
 * attaches the mirror managers once the controls are in. Later changes come in through the change_
 * and notify_ methods. The band's control manager is shared: the filter-type and distortion level
 * listeners receive it during build, and the link and path notifications set its dimming.
 */
#pragma once

#include "synth/panels/GuiPaneEffectBandTpl.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TextBox.h"

namespace effect_band_detail
{

// The link indicators' automatic changes.
constexpr int LINK_PRIO = 2;
// The main output's right channel.
constexpr int PATH_PIN = 0;
// Channels count from 0, so 1 is the second one.
constexpr int PATH_CHN = 1;

}  // namespace effect_band_detail

// Rising values, 21 in all. The listener gets the array with NBR_DELAY_NOTCHES as its length, so
// the two must change together: a shorter list would compile and leave zeros after the last value.
template <class D, class P, class L, class DC>
const double GuiPaneEffectBandTpl<D, P, L, DC>::_delay_time_notch_list [NBR_DELAY_NOTCHES] = {
	0, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
	3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4
};

// The notch array is static, so it outlives the listener that is given its address.
template <class D, class P, class L, class DC>
GuiPaneEffectBandTpl<D, P, L, DC>::GuiPaneEffectBandTpl()
:	_delay_listener(_delay_time_notch_list, NBR_DELAY_NOTCHES)
{
}

template <class D, class P, class L, class DC>
int GuiPaneEffectBandTpl<D, P, L, DC>::init(Gui& gui, int band)
{
	_band_index = band;
	// Blocks follow each other without gaps: band 2 starts at 652 + 141 * 2 = 934, and its cutoff
	// is 934 + 15 = 949.
	_band_base = FIRST_INDEX + BLOCK_LEN * band;
	this->set_gui(gui);
	int const b = _band_base;
	pane_bind_mod(gui, _delay_ctrl, _delay_listener, _delay_mgr, b + Offset_DELAY);
	pane_bind_mod(gui, _cutoff_knob, _cutoff_listener, _cutoff_mgr, b + Offset_CUTOFF);
	pane_bind_mod(gui, _fatness_knob, _fatness_listener, _fatness_mgr, b + Offset_FATNESS);
	pane_bind_mod(gui, _res_knob, _res_listener, _res_mgr, b + Offset_RES);
	// Bound with the plain variant, unlike the delay control and the knobs; mod_mgr_arr leaves its
	// manager out as well.
	pane_bind_plain(gui, _ftype_ctrl, _ftype_listener, _ftype_mgr, b + Offset_FILT_TYPE);
	pane_bind_mod(gui, _dist_lvl_knob, _dist_lvl_listener, _dist_lvl_mgr, b + Offset_DIST_LVL);
	pane_bind_mod(gui, _dist_type_knob, _dist_type_listener, _dist_type_mgr, b + Offset_DIST_TYPE);
	pane_bind_mod(gui, _dist_dens_knob, _dist_dens_listener, _dist_dens_mgr, b + Offset_DIST_DENS);
	pane_bind_mod(gui, _gain_knob, _gain_listener, _gain_mgr, b + Offset_GAIN);
	pane_bind_mod(gui, _pan_knob, _pan_listener, _pan_mgr, b + Offset_PAN);
	pane_bind_mod(gui, _dry_wet_knob, _dry_wet_listener, _dry_wet_mgr, b + Offset_DRY_WET);
	// The arguments go by position, and resonance comes before fatness here, the reverse of
	// mod_mgr_arr. Two swapped knobs would still compile, but the wrong one would be dimmed.
	_ctrl_mgr.init(_delay_ctrl, _cutoff_knob, _res_knob, _fatness_knob, _dist_lvl_knob, _dist_type_knob,
	               _dist_dens_knob, _gain_knob, _pan_knob);
	return 0;
}

// A meter has no parameter index, so it bypasses the pane helpers: its listener finds the level by
// type and band instead.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::add_meter(pengui::ControlInterface& ctrl, VuMeterBandListener& listener,
                                                  int type, JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	listener.set_type(type);
	if (dsp_ptr != nullptr)
	{
		listener.set_dsp(*dsp_ptr);
	}
	listener.set_index_band(_band_index);
	ctrl.set_listener(&listener);
	group.push_back(ctrl);
}

// Turns the offset into a full parameter index by adding the band's base: resonance in band 1 is
// 793 + 43 = 836.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::add_knob(pengui::Knob& knob, mppi::ListenerBase& listener, int offset,
                                                 pengui::Coord2D const& pos, pengui::CtrlGroupItem& group)
{
	self().do_skin_knob(offset, knob);
	pane_add(*this->_gui_ptr, knob, listener, _band_base + offset, pos, group);
}

// Needs init first: _gui_ptr is dereferenced without a test, and _band_index selects the
// filter-type offset, where its initial -1 would lie outside the array. The meters enter the group
// first, and the link indicators, if the edition places them, come last.
template <class D, class P, class L, class DC>
int GuiPaneEffectBandTpl<D, P, L, DC>::build(L& layout)
{
	using pengui::Coord2D;
	::JxvGuiHostInterface& gui = *this->_gui_ptr;
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	self().do_build_meters(gui.get_gui_dsp(), group);

	self().do_skin_delay(_delay_ctrl);
	pane_add(gui, _delay_ctrl, _delay_listener, _band_base + Offset_DELAY, Coord2D(D::DELAY_CTRL_X, D::DELAY_CTRL_Y),
	         group);

	// The cutoff knob does not go through add_knob, because its notch list is built between
	// placing the knob and pushing it into the group.
	self().do_skin_knob(Offset_CUTOFF, _cutoff_knob);
	pane_place(gui, _cutoff_knob, _cutoff_listener, _band_base + Offset_CUTOFF,
	           Coord2D(D::CUTOFF_CTRL_X, D::CUTOFF_CTRL_Y));
	_cutoff_listener.build_notch_list();
	group.push_back(_cutoff_knob);

	add_knob(_fatness_knob, _fatness_listener, Offset_FATNESS, Coord2D(D::FATNESS_CTRL_X, D::FATNESS_CTRL_Y), group);
	add_knob(_res_knob, _res_listener, Offset_RES, Coord2D(D::RES_CTRL_X, D::RES_CTRL_Y), group);

	// The control itself shows nothing: its switches and label do.
	_ftype_ctrl.set_box(pengui::Rect(-1, -1, 1, 1));
	pane_add(gui, _ftype_ctrl, _ftype_listener, _band_base + Offset_FILT_TYPE, Coord2D(2, 2), group);
	build_filter_type(group);

	add_knob(_dist_lvl_knob, _dist_lvl_listener, Offset_DIST_LVL, Coord2D(D::DIST_GAIN_CTRL_X, D::DIST_GAIN_CTRL_Y),
	         group);
	_dist_lvl_listener.init(_ctrl_mgr);
	add_knob(_dist_type_knob, _dist_type_listener, Offset_DIST_TYPE,
	         Coord2D(D::DIST_TYPE_CTRL_X, D::DIST_TYPE_CTRL_Y), group);
	add_knob(_dist_dens_knob, _dist_dens_listener, Offset_DIST_DENS,
	         Coord2D(D::DIST_DENS_CTRL_X, D::DIST_DENS_CTRL_Y), group);
	add_knob(_gain_knob, _gain_listener, Offset_GAIN, Coord2D(D::BAND_GAIN_CTRL_X, D::BAND_GAIN_CTRL_Y), group);
	add_knob(_pan_knob, _pan_listener, Offset_PAN, Coord2D(D::BAND_PAN_CTRL_X, D::BAND_PAN_CTRL_Y), group);
	add_knob(_dry_wet_knob, _dry_wet_listener, Offset_DRY_WET,
	         Coord2D(D::BAND_WETDRY_CTRL_X, D::BAND_WETDRY_CTRL_Y), group);

	attach_mirror_mgrs();
	self().do_build_link_inds(_delay_link_ind, _freq_link_ind, group);
	return 0;
}

// Puts seven switches on three spots: one for the type, one shared by the two sub-type switches
// and one shared by the four slope switches. Alternatives on the same spot must keep the same
// position, so each spot is computed once, with the band's offset added.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::build_filter_type(pengui::CtrlGroupItem& group)
{
	self().do_skin_filter_switches(_ftype_ctrl);
	pengui::Coord2D const off = D::_filt_type_offset_arr [size_t(_band_index)];
	pengui::Coord2D const type_pos = pengui::Coord2D(D::TYPE_CTRL_X, D::TYPE_CTRL_Y) + off;
	pengui::Coord2D const sub_pos = pengui::Coord2D(D::SUB_TYPE_CTRL_X, D::SUB_TYPE_CTRL_Y) + off;
	pengui::Coord2D const slope_pos = pengui::Coord2D(D::SLOPE_CTRL_X, D::SLOPE_CTRL_Y) + off;
	_ftype_ctrl.use_type_switch().set_rel_coord(type_pos);
	_ftype_ctrl.use_bq_sub_type_switch().set_rel_coord(sub_pos);
	_ftype_ctrl.use_cb_sub_type_switch().set_rel_coord(sub_pos);
	_ftype_ctrl.use_slope_6122436_switch().set_rel_coord(slope_pos);
	_ftype_ctrl.use_slope_122436_switch().set_rel_coord(slope_pos);
	_ftype_ctrl.use_slope_2p4p_switch().set_rel_coord(slope_pos);
	_ftype_ctrl.use_slope_61218_switch().set_rel_coord(slope_pos);

	_ftype_listener.init(_ftype_ctrl, _ctrl_mgr);
	_ftype_ctrl.init(group);
	_ftype_ctrl.build();
	setup_fatness_tb(_ftype_ctrl.use_label_tb());
}

// Applies the text settings common to the editions, then the edition's hook, and sets the position
// last, so the place always comes from the FATNESS_TB constants whatever the hook does. Without
// font 1 the box keeps the font it has.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::setup_fatness_tb(pengui::TextBox& tb)
{
	if (pengui::FontInterface const* const font_ptr = this->_gui_ptr->get_font(1))
	{
		tb.set_font(*font_ptr);
	}
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_editable_flag(false);
	tb.set_frame_size(pengui::Coord2D(D::FATNESS_TB_W, D::FATNESS_TB_H));
	tb.set_justification(pengui::TextFrame::Justification(1));
	tb.set_font_color(D::FATNESS_COLOR);
	tb.set_text("1234567");
	self().do_skin_fatness_tb(tb);
	tb.set_rel_coord(pengui::Coord2D(D::FATNESS_TB_X, D::FATNESS_TB_Y));
}

// Each listener gets the manager stored at its own parameter offset, resonance entry 43 for
// instance. The array has one entry for each of the 141 offsets in a block, of which eleven are
// attached here.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::attach_mirror_mgrs()
{
	struct Pair
	{
		// A reference to the common base lets listeners of different classes share one table.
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
		p.listener.set_misc_mgr(_rc_mgr_arr [size_t(p.offset)]);
	}
	// The switches of the filter-type control have listeners of their own, so each gets a separate
	// manager, which is also pointed at the band's filter-type listener.
	for (int k = 0; k < jx_lib::FilterTypeCtrl::NBR_SWITCH_LISTENERS; ++k)
	{
		FilterRcMgr<652, 141>& mgr = _filter_rc_mgr_arr [size_t(k)];
		_ftype_ctrl.use_switch_listener(k)->set_misc_mgr(mgr);
		mgr.set_filter_type_listener(&_ftype_listener);
	}
}

// The nine entries must match CtrlOffset_NBR_ELT: if that count grew without a new entry here, the
// array would end in null pointers, which change_time_unit dereferences.
template <class D, class P, class L, class DC>
std::array<JxvMainParamMgr*, GuiBandCtrlMgr::CtrlOffset_NBR_ELT> GuiPaneEffectBandTpl<D, P, L, DC>::mod_mgr_arr()
{
	return { &_delay_mgr, &_cutoff_mgr, &_fatness_mgr, &_res_mgr, &_dist_lvl_mgr, &_dist_type_mgr,
	         &_dist_dens_mgr, &_gain_mgr, &_pan_mgr };
}

// The unit goes to two places: the delay listener itself and the managers listed by mod_mgr_arr.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::change_time_unit(mppi::TimeUnit const& unit)
{
	_delay_listener.change_time_unit(unit);
	for (JxvMainParamMgr* mgr_ptr : mod_mgr_arr())
	{
		mgr_ptr->change_time_unit(unit);
	}
}

// The unit is set before the refresh so that the cutoff is shown in the new one.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::change_freq_unit(mppi::FreqUnit const& unit)
{
	_cutoff_listener.set_freq_unit(unit);
	_cutoff_listener.update_display();
}

// Band 0's own delay knob is left alone here; only bands 1 to 3 go through the control manager,
// where turning the link off clears the delay knob's flag again.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::notify_delay_link(bool on_flag)
{
	if (_band_index == 0)
	{
		_delay_link_ind.set_val_auto(on_flag ? 1.0 : 0.0, effect_band_detail::LINK_PRIO);
	}
	else
	{
		_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_DELAY, on_flag);
	}
}

// The same split as notify_delay_link, applied to the cutoff knob.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::notify_freq_link(bool on_flag)
{
	if (_band_index == 0)
	{
		_freq_link_ind.set_val_auto(on_flag ? 1.0 : 0.0, effect_band_detail::LINK_PRIO);
	}
	else
	{
		_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_CUTOFF, on_flag);
	}
}

// Acts only when the connection differs from the flag kept in the control manager. If that flag is
// true and the channel gets disconnected, false is stored and the pan knob is dimmed; a second
// call then finds both equal and returns.
template <class D, class P, class L, class DC>
void GuiPaneEffectBandTpl<D, P, L, DC>::notify_band_path_changed()
{
	mppi::DspInterface* const dsp_ptr = (this->_gui_ptr != nullptr) ? this->_gui_ptr->get_dsp() : nullptr;
	mppi::HostDspInterface* const host_ptr = (dsp_ptr != nullptr) ? dsp_ptr->get_host() : nullptr;
	// Without a panel, a DSP or a host the state is unknown, so the flag and the pan knob stay as
	// they are.
	if (host_ptr == nullptr)
	{
		return;
	}
	bool const connected_flag =
		host_ptr->is_output_connected(effect_band_detail::PATH_PIN, effect_band_detail::PATH_CHN);
	if (connected_flag == _ctrl_mgr.get_path_flag())
	{
		return;
	}
	_ctrl_mgr.set_path_flag(connected_flag);
	_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_PAN, !connected_flag);
}
