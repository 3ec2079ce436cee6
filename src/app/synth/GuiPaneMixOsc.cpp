/*
 * Binds and lays out the oscillator rows of the mixer: a grid of gains, then spread, balance and
 * the sub-oscillator's gain.
 */
#include "synth/GuiPaneMixOsc.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mix_pane_fnc.h"
#include "synth/pane_bind_fnc.h"

// Eight positions, two buses times four bands, counted from the point (58, 111) with
// GROUP_OFFSET_Y passed for the second bus.
std::array<pengui::Coord2D, GuiPaneMixOsc::NBR_GAINS> const GuiPaneMixOsc::_ctrl_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 111), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, GROUP_OFFSET_Y);

int GuiPaneMixOsc::init(JXVarnixGui& gui)
{
	set_gui(gui);
	mix_pane_fnc::bind_osc(gui, *this);
	return 0;
}

int GuiPaneMixOsc::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// The grid positions run parallel to _gain_arr, so both need the same length; the lambda
	// supplies the skin for the shared builder.
	mix_build_gains(*_gui_ptr, _gain_arr, _ctrl_coord_arr, group,
	                [&skin] (pengui::Knob& k) { skin.setup_kn_62(k); });
	skin.setup_kn_59(_spread._ctrl);
	pane_place(*_gui_ptr, _spread, pengui::Coord2D(OSC_SPREAD_CTRL_X, OSC_SPREAD_CTRL_Y));
	group.push_back(_spread._ctrl);
	skin.setup_kn_59(_bal._ctrl);
	pane_place(*_gui_ptr, _bal, pengui::Coord2D(OSC_BAL_CTRL_X, OSC_BAL_CTRL_Y));
	group.push_back(_bal._ctrl);
	skin.setup_kn_59(_sub_gain._ctrl);
	pane_place(*_gui_ptr, _sub_gain, pengui::Coord2D(SUB_AMT_CTRL_X, SUB_AMT_CTRL_Y));
	group.push_back(_sub_gain._ctrl);
	return 0;
}

void GuiPaneMixOsc::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_pane_fnc::change_time_unit_osc(*this, unit);
}
