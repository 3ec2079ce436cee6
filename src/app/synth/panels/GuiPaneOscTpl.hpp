/*
 * Passes each step in the life of the centre pane on to the panes it is made of: init gives them
 * the editor, build lets them fill the layout, and the later calls forward level and unit changes.
 * init has to precede build.
 */
#pragma once

#include "synth/panels/GuiPaneOscTpl.h"

#include "synth/panels/pane_bind_fnc.h"

template <class D, class T>
int GuiPaneOscTpl<D, T>::init(Gui& gui)
{
	this->set_gui(gui);
	_mix_pl_mgr.init(_mix_pl);
	_osc_pl_mgr.init(_osc_pl);
	_global.init(gui);
	// The number picks the oscillator's parameter block and its line on screen.
	_osc_0.init(gui, 0);
	_osc_1.init(gui, 1);
	_mix_noise.init(gui);
	_mix_rm.init(gui);
	_mix_sub.init(gui);
	_mix_osc.init(gui);
	return 0;
}

template <class D, class T>
int GuiPaneOscTpl<D, T>::build(Layout& layout)
{
	_global.build(layout);
	_osc_0.build(layout);
	_osc_1.build(layout);
	_mix_noise.build(layout);
	_mix_rm.build(layout);
	_mix_sub.build(layout);
	_mix_osc.build(layout);
	// Comes after the oscillator and voice-wide panes have filled this same group.
	static_cast<D&>(*this).do_build_pictures(use_pane_group(layout));
	return 0;
}

template <class D, class T>
void GuiPaneOscTpl<D, T>::show()
{
	_osc_0.show();
	_osc_1.show();
}

template <class D, class T>
void GuiPaneOscTpl<D, T>::hide()
{
	_osc_0.hide();
	_osc_1.hide();
}

template <class D, class T>
void GuiPaneOscTpl<D, T>::set_ui_level_expert(bool flag)
{
	// The mixer panes are not told of the level.
	_global.set_ui_level_expert(flag);
	_osc_0.set_ui_level_expert(flag);
	_osc_1.set_ui_level_expert(flag);
}

// The noise pane's managers are not told: none of its parameters is a time.
template <class D, class T>
void GuiPaneOscTpl<D, T>::change_time_unit(mppi::TimeUnit const& unit)
{
	_global.change_time_unit(unit);
	_osc_0.change_time_unit(unit);
	_osc_1.change_time_unit(unit);
	_mix_rm.change_time_unit(unit);
	_mix_sub.change_time_unit(unit);
	_mix_osc.change_time_unit(unit);
}

template <class D, class T>
void GuiPaneOscTpl<D, T>::change_freq_unit(mppi::FreqUnit const& unit)
{
	// Only the voice-wide pane is told; it hands the unit to its cutoff listener.
	_global.change_freq_unit(unit);
}
