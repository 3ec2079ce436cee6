/*
 * Ties the gain controls of bus 3 to the editor and passes time unit changes on to them, through
 * the mix grid functions.
 */
#pragma once

#include "synth/editor/GuiPaneMixRmTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/mix_grid.h"

template <class P, class GB>
int GuiPaneMixRmTpl<P, GB>::init(Gui& gui)
{
	this->set_gui(gui);
	mix_bind_gains(gui, _gain_arr, BUS);
	return 0;
}

template <class P, class GB>
void GuiPaneMixRmTpl<P, GB>::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_change_time_unit(_gain_arr, unit);
}
