/*
 * Passes each call on to the panes it owns and adds two pictures of its own. init connects the
 * picture managers to their pictures and starts the child panes; build lets each child add its
 * controls to the layout, then skins and places the pictures.
 */
#include "synth/GuiPaneOsc.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "pengui/CtrlGroupItem.h"

int GuiPaneOsc::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_mix_pl_mgr.init(_mix_pl);
	_osc_pl_mgr.init(_osc_pl);
	_global.init(gui);
	// The second argument tells the two otherwise identical panes which oscillator they control.
	_osc_0.init(gui, 0);
	_osc_1.init(gui, 1);
	_mix_noise.init(gui);
	_mix_rm.init(gui);
	_mix_sub.init(gui);
	_mix_osc.init(gui);
	return 0;
}

int GuiPaneOsc::build(GuiPaneLayout& layout)
{
	_global.build(layout);
	_osc_0.build(layout);
	_osc_1.build(layout);
	_mix_noise.build(layout);
	_mix_rm.build(layout);
	_mix_sub.build(layout);
	_mix_osc.build(layout);
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The pictures join the group after the controls of the child panes.
	skin.setup_pl_08(_osc_pl);
	_osc_pl.set_rel_coord(pengui::Coord2D(OSC_PL_X, OSC_PL_Y));
	group.push_back(_osc_pl);
	skin.setup_pl_07(_mix_pl);
	_mix_pl.set_rel_coord(pengui::Coord2D(MIX_PL_X, MIX_PL_Y));
	group.push_back(_mix_pl);
	return 0;
}

// Of the mixer rows none needs the call, as their show and hide are empty.
void GuiPaneOsc::show()
{
	_osc_0.show();
	_osc_1.show();
}

void GuiPaneOsc::hide()
{
	_osc_0.hide();
	_osc_1.hide();
}

void GuiPaneOsc::set_ui_level_expert(bool flag)
{
	_global.set_ui_level_expert(flag);
	_osc_0.set_ui_level_expert(flag);
	_osc_1.set_ui_level_expert(flag);
}

// The noise pane's managers are not told: none of its parameters is a time.
void GuiPaneOsc::change_time_unit(mppi::TimeUnit const& unit)
{
	_global.change_time_unit(unit);
	_osc_0.change_time_unit(unit);
	_osc_1.change_time_unit(unit);
	_mix_rm.change_time_unit(unit);
	_mix_sub.change_time_unit(unit);
	_mix_osc.change_time_unit(unit);
}

// The voice-wide pane is told alone, for its filter cutoff.
void GuiPaneOsc::change_freq_unit(mppi::FreqUnit const& unit)
{
	_global.change_freq_unit(unit);
}
