/*
 * Binds the sub-oscillator's controls to the host, fills the coarse knob's notch list and forwards
 * time unit changes.
 */
#pragma once

#include "synth/panels/GuiPaneMixSubTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/mix_grid.h"
#include "synth/panels/pane_bind_fnc.h"

template <class P, class GB>
int GuiPaneMixSubTpl<P, GB>::init(Gui& gui)
{
	this->set_gui(gui);
	// The gains are those of bus 2; the oscillator mixer binds the buses before it.
	mix_bind_gains(gui, _gain_arr, BUS);
	pane_bind_mod(gui, _coarse, SUB_COARSE_INDEX);
	pane_bind_mod(gui, _fine, SUB_FINE_INDEX);
	pane_bind_mod(gui, _bright, SUB_BRIGHT_INDEX);
	pane_bind_plain(gui, _bright_type, SUB_FLT_INDEX);
	return 0;
}

template <class P, class GB>
void GuiPaneMixSubTpl<P, GB>::build_coarse_tune_notch_list()
{
	// Needs the editor from init(). One position per semitone from -36 to 36 makes 73.
	pane_build_semitone_notch_list(*this->_gui_ptr, SUB_COARSE_INDEX, COARSE_MIN, COARSE_MAX, _coarse_notch_list);
}

template <class P, class GB>
void GuiPaneMixSubTpl<P, GB>::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_change_time_unit(_gain_arr, unit);
	_coarse._mgr.change_time_unit(unit);
	_fine._mgr.change_time_unit(unit);
	_bright._mgr.change_time_unit(unit);
	_bright_type._mgr.change_time_unit(unit);
}
