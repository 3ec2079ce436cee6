/*
 * Binds and places the switches that link the bands' delay times and filter frequencies, with the
 * frequency link's mode and ratio. init binds each control to a fixed parameter index and hands
 * the panel to the two link managers; build skins, places and pushes the controls, then attaches
 * those managers to the link switches' listeners. The notify methods set the indicators, whether
 * or not the edition has placed them.
 */
#pragma once

#include "synth/panels/GuiPaneEffectGlobTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"

template <class D, class P, class L>
int GuiPaneEffectGlobTpl<D, P, L>::init(Gui& gui)
{
	this->set_gui(gui);
	pane_bind_plain(gui, _delay_lnk_ff, _delay_lnk_listener, _delay_lnk_param_mgr, DELAY_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_ff, _freq_lnk_listener, _freq_lnk_param_mgr, FREQ_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_mode_ff, _freq_lnk_mode_listener, _freq_lnk_mode_mgr, FREQ_LNK_MODE_INDEX);
	// The one control here bound with pane_bind_mod, and the one whose manager change_time_unit
	// updates.
	pane_bind_mod(gui, _freq_lnk_ratio_knob, _freq_lnk_ratio_listener, _freq_lnk_ratio_mgr, FREQ_LNK_RATIO_INDEX);
	_delay_lnk_mgr.init(gui);
	_freq_lnk_mgr.init(gui);
	return 0;
}

// Needs init first, as _gui_ptr is dereferenced without a test.
template <class D, class P, class L>
int GuiPaneEffectGlobTpl<D, P, L>::build(L& layout)
{
	using pengui::Coord2D;
	::JxvGuiHostInterface& gui = *this->_gui_ptr;
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	static_cast<D&>(*this).do_skin_ctrls(_delay_lnk_ff, _freq_lnk_ff, _freq_lnk_mode_ff, _freq_lnk_ratio_knob);
	pane_add(gui, _delay_lnk_ff, _delay_lnk_listener, DELAY_LNK_INDEX,
	         Coord2D(D::DELAY_LNK_CTRL_X, D::DELAY_LNK_CTRL_Y), group);
	pane_add(gui, _freq_lnk_ff, _freq_lnk_listener, FREQ_LNK_INDEX,
	         Coord2D(D::CUTOFF_LNK_CTRL_X, D::CUTOFF_LNK_CTRL_Y), group);
	pane_add(gui, _freq_lnk_mode_ff, _freq_lnk_mode_listener, FREQ_LNK_MODE_INDEX,
	         Coord2D(D::CUTOFF_LNK_MODE_CTRL_X, D::CUTOFF_LNK_MODE_CTRL_Y), group);
	pane_add(gui, _freq_lnk_ratio_knob, _freq_lnk_ratio_listener, FREQ_LNK_RATIO_INDEX,
	         Coord2D(D::CUTOFF_LNK_VAL_CTRL_X, D::CUTOFF_LNK_VAL_CTRL_Y), group);
	static_cast<D&>(*this).do_build_link_inds(_delay_lnk_ind, _freq_lnk_ind, group);
	// Only the two link switches get a link manager; the mode switch and the ratio knob have none
	// attached.
	_delay_lnk_listener.set_misc_mgr(_delay_lnk_mgr);
	_freq_lnk_listener.set_misc_mgr(_freq_lnk_mgr);
	return 0;
}

template <class D, class P, class L>
void GuiPaneEffectGlobTpl<D, P, L>::change_time_unit(mppi::TimeUnit const& unit)
{
	_freq_lnk_ratio_mgr.change_time_unit(unit);
}

// Shows 1 for linked and 0 for not linked; the dimming of the driven knobs is done by the bands.
template <class D, class P, class L>
void GuiPaneEffectGlobTpl<D, P, L>::notify_delay_link(bool on_flag)
{
	_delay_lnk_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
}

template <class D, class P, class L>
void GuiPaneEffectGlobTpl<D, P, L>::notify_freq_link(bool on_flag)
{
	_freq_lnk_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
}
