/*
 * Templates that bind a mixer pane's controls to host parameters and pass a new time unit to their
 * managers, for whatever pane class offers the use_ accessors called here. Gain grids go through
 * mix_bind_gains, single controls through pane_bind_mod or pane_bind_plain, and the parameter
 * index stays in the bundle for the later pane_place. A time unit goes straight to the managers
 * and needs no editor.
 */
#pragma once

#include "synth/GuiPaneMixNoise.h"
#include "synth/GuiPaneMixOsc.h"
#include "synth/GuiPaneMixRm.h"
#include "synth/GuiPaneMixSub.h"
#include "synth/mix_grid.h"
#include "synth/pane_bind_fnc.h"

// What both editions' mixer panes do alike: the parameters they bind, in
// this order, and the managers they tell the time unit. The editions' panes
// differ in the class of some controls, their skins and their places.
namespace mix_pane_fnc
{

template <class P>
void bind_osc(JXVarnixGui& gui, P& pane)
{
	// The size of the pane's gain array decides how many buses are bound, four knobs to a bus from
	// bus 0 up.
	mix_bind_gains(gui, pane.use_gain_arr(), 0);
	pane_bind_mod(gui, pane.use_spread(), GuiPaneMixOsc::OSC_SPREAD_INDEX);
	pane_bind_mod(gui, pane.use_bal(), GuiPaneMixOsc::OSC_BAL_INDEX);
	pane_bind_mod(gui, pane.use_sub_gain(), GuiPaneMixOsc::SUB_GAIN_INDEX);
}

template <class P>
void bind_sub(JXVarnixGui& gui, P& pane)
{
	mix_bind_gains(gui, pane.use_gain_arr(), GuiPaneMixSub::BUS);
	pane_bind_mod(gui, pane.use_coarse(), GuiPaneMixSub::SUB_COARSE_INDEX);
	pane_bind_mod(gui, pane.use_fine(), GuiPaneMixSub::SUB_FINE_INDEX);
	pane_bind_mod(gui, pane.use_bright(), GuiPaneMixSub::SUB_BRIGHT_INDEX);
	// Bound plain, so this parameter gets no LFO and envelope, unlike the three before it.
	pane_bind_plain(gui, pane.use_bright_type(), GuiPaneMixSub::SUB_FLT_INDEX);
}

template <class P>
void bind_rm(JXVarnixGui& gui, P& pane)
{
	mix_bind_gains(gui, pane.use_gain_arr(), GuiPaneMixRm::BUS);
}

template <class P>
void bind_noise(JXVarnixGui& gui, P& pane)
{
	// Noise has one gain instead of a grid, so mix_bind_gains has no part here.
	pane_bind_mod(gui, pane.use_gain(), GuiPaneMixNoise::GAIN_INDEX);
	pane_bind_mod(gui, pane.use_color(), GuiPaneMixNoise::COLOR_INDEX);
	pane_bind_mod(gui, pane.use_bal(), GuiPaneMixNoise::BAL_INDEX);
	pane_bind_plain(gui, pane.use_stereo(), GuiPaneMixNoise::STEREO_INDEX);
}

template <class P>
void change_time_unit_osc(P& pane, mppi::TimeUnit const& unit)
{
	mix_change_time_unit(pane.use_gain_arr(), unit);
	pane.use_spread()._mgr.change_time_unit(unit);
	pane.use_bal()._mgr.change_time_unit(unit);
	pane.use_sub_gain()._mgr.change_time_unit(unit);
}

template <class P>
void change_time_unit_sub(P& pane, mppi::TimeUnit const& unit)
{
	mix_change_time_unit(pane.use_gain_arr(), unit);
	pane.use_coarse()._mgr.change_time_unit(unit);
	pane.use_fine()._mgr.change_time_unit(unit);
	pane.use_bright()._mgr.change_time_unit(unit);
	// The plainly bound control is told too: the managers reached here are the same ones bind_sub
	// binds, and a control added there belongs here as well.
	pane.use_bright_type()._mgr.change_time_unit(unit);
}

}  // namespace mix_pane_fnc
