/*
 * Holds the template bodies of the link pane and of the whole effect pane, which owns the bands,
 * the link pane and the path pane. Calls enter at the effect pane and fan out, the bands first,
 * then the link pane, the path pane or both, depending on the event. init and build stop at the
 * first part that returns a nonzero code and pass that code up. The link pane leaves skin and
 * indicators to its derived class D, which also supplies the coordinates.
 */
#pragma once

#include "synth/GuiPaneEffectGlobTpl.h"

#include "synth/JXVarnixGui.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"

template <class D, class P, class L>
int GuiPaneEffectGlobTpl<D, P, L>::init(Gui& gui)
{
	// The base class depends on the template parameters, so this-> is needed for the compiler to
	// look the name up there.
	this->set_gui(gui);
	pane_bind_plain(gui, _delay_lnk_ff, _delay_lnk_listener, _delay_lnk_param_mgr, DELAY_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_ff, _freq_lnk_listener, _freq_lnk_param_mgr, FREQ_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_mode_ff, _freq_lnk_mode_listener, _freq_lnk_mode_mgr, FREQ_LNK_MODE_INDEX);
	pane_bind_mod(gui, _freq_lnk_ratio_knob, _freq_lnk_ratio_listener, _freq_lnk_ratio_mgr, FREQ_LNK_RATIO_INDEX);
	_delay_lnk_mgr.init(gui);
	_freq_lnk_mgr.init(gui);
	return 0;
}

// The derived class takes part twice: it skins the controls before they are added, and builds the
// indicators once the four controls are in the group.
template <class D, class P, class L>
int GuiPaneEffectGlobTpl<D, P, L>::build(L& layout)
{
	using pengui::Coord2D;
	::JXVarnixGui& gui = *this->_gui_ptr;
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The cast resolves the call at compile time, so D must derive from this template and offer
	// do_skin_ctrls with these four arguments.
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
	_delay_lnk_listener.set_misc_mgr(_delay_lnk_mgr);
	_freq_lnk_listener.set_misc_mgr(_freq_lnk_mgr);
	return 0;
}

template <class D, class P, class L>
void GuiPaneEffectGlobTpl<D, P, L>::change_time_unit(mppi::TimeUnit const& unit)
{
	_freq_lnk_ratio_mgr.change_time_unit(unit);
}

// Sets the indicator, not the switch: true gives 1.0 and false 0.0.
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

// Each band learns its own number here. If band 1 returns nonzero, band 0 stays initialised, while
// the later bands, the link pane and the path pane are not reached.
template <class P, class L, class B, class G, class M>
int GuiPaneEffectTpl<P, L, B, G, M>::init(Gui& gui)
{
	this->set_gui(gui);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		int const ret = _band_arr [size_t(b)].init(gui, b);
		if (ret != 0)
		{
			return ret;
		}
	}
	int const ret = _glob.init(gui);
	if (ret != 0)
	{
		return ret;
	}
	return _mix_path.init(gui);
}

// Follows the order of init, with the same early exit: a failing band keeps the link and path
// panes from being built.
template <class P, class L, class B, class G, class M>
int GuiPaneEffectTpl<P, L, B, G, M>::build(L& layout)
{
	for (B& band : _band_arr)
	{
		int const ret = band.build(layout);
		if (ret != 0)
		{
			return ret;
		}
	}
	int const ret = _glob.build(layout);
	if (ret != 0)
	{
		return ret;
	}
	return _mix_path.build(layout);
}

// Just the bands are told; the link and path panes get no call from show or hide.
template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::show()
{
	for (B& band : _band_arr)
	{
		band.show();
	}
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::hide()
{
	for (B& band : _band_arr)
	{
		band.hide();
	}
}

// Reaches the bands and the link pane; the path pane is left as it is.
template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::restore()
{
	for (B& band : _band_arr)
	{
		band.restore();
	}
	_glob.restore();
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::change_time_unit(mppi::TimeUnit const& unit)
{
	for (B& band : _band_arr)
	{
		band.change_time_unit(unit);
	}
	_glob.change_time_unit(unit);
}

// Unlike the time unit, the frequency unit goes to the bands alone.
template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::change_freq_unit(mppi::FreqUnit const& unit)
{
	for (B& band : _band_arr)
	{
		band.change_freq_unit(unit);
	}
}

// The bands hear of the change before the link pane moves its indicator.
template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_delay_link(bool on_flag)
{
	for (B& band : _band_arr)
	{
		band.notify_delay_link(on_flag);
	}
	_glob.notify_delay_link(on_flag);
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_freq_link(bool on_flag)
{
	for (B& band : _band_arr)
	{
		band.notify_freq_link(on_flag);
	}
	_glob.notify_freq_link(on_flag);
}

// The path pane comes last, after each band has been told of the new routing.
template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_band_path_changed()
{
	for (B& band : _band_arr)
	{
		band.notify_band_path_changed();
	}
	_mix_path.notify_band_path_changed();
}
