/*
 * Binds the oscillator mixer's controls to the host and forwards a new time unit to each of them.
 */
#pragma once

#include "synth/panels/GuiPaneMixOscTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

template <class P, class GB>
int GuiPaneMixOscTpl<P, GB>::init(Gui& gui)
{
	this->set_gui(gui);
	// Eight gains from bus 0 on cover buses 0 and 1, four bands each.
	mix_bind_gains(gui, _gain_arr, 0);
	pane_bind_mod(gui, _spread, OSC_SPREAD_INDEX);
	pane_bind_mod(gui, _bal, OSC_BAL_INDEX);
	pane_bind_mod(gui, _sub_gain, SUB_GAIN_INDEX);
	return 0;
}

template <class P, class GB>
void GuiPaneMixOscTpl<P, GB>::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_change_time_unit(_gain_arr, unit);
	_spread._mgr.change_time_unit(unit);
	_bal._mgr.change_time_unit(unit);
	_sub_gain._mgr.change_time_unit(unit);
}
