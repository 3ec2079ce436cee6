/*
 * Binds and lays out the sub-oscillator's gain row together with its tuning and brightness
 * controls. Binding and time-unit changes go through shared helpers that take the whole pane,
 * while build does the layout and gives the coarse knob its semitone positions. init must run
 * first, since both build and the notch list use the stored GUI pointer.
 */
#include "synth/GuiPaneMixSub.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mix_pane_fnc.h"
#include "synth/pane_bind_fnc.h"


std::array<pengui::Coord2D, GuiPaneMixSub::NBR_GAINS> const GuiPaneMixSub::_mix_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 38), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, 0);

int GuiPaneMixSub::init(JXVarnixGui& gui)
{
	set_gui(gui);
	mix_pane_fnc::bind_sub(gui, *this);
	return 0;
}

int GuiPaneMixSub::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	mix_build_gains(*_gui_ptr, _gain_arr, _mix_coord_arr, group,
	                [&skin] (pengui::Knob& k) { skin.setup_kn_62(k); });
	skin.setup_kn_54(_coarse._ctrl);
	pane_place(*_gui_ptr, _coarse, pengui::Coord2D(SUB_COARSE_CTRL_X, SUB_COARSE_CTRL_Y));
	group.push_back(_coarse._ctrl);
	skin.setup_kn_56(_fine._ctrl, true);
	pane_place(*_gui_ptr, _fine, pengui::Coord2D(SUB_FINE_CTRL_X, SUB_FINE_CTRL_Y));
	group.push_back(_fine._ctrl);
	skin.setup_kn_57(_bright._ctrl);
	pane_place(*_gui_ptr, _bright, pengui::Coord2D(SUB_BRIGHT_CTRL_X, SUB_BRIGHT_CTRL_Y));
	group.push_back(_bright._ctrl);
	skin.setup_sw_53(_bright_type._ctrl);
	pane_place(*_gui_ptr, _bright_type, pengui::Coord2D(SUB_FLT_CTRL_X, SUB_FLT_CTRL_Y));
	group.push_back(_bright_type._ctrl);
	// The list is filled before the knob gets it. The knob then refers to the member itself, so
	// the vector has to stay in place.
	build_coarse_tune_notch_list();
	_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}

// Converts the range from COARSE_MIN to COARSE_MAX into knob positions for the parameter
// SUB_COARSE_INDEX.
void GuiPaneMixSub::build_coarse_tune_notch_list()
{
	pane_build_semitone_notch_list(*_gui_ptr, SUB_COARSE_INDEX, COARSE_MIN, COARSE_MAX, _coarse_notch_list);
}

void GuiPaneMixSub::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_pane_fnc::change_time_unit_sub(*this, unit);
}
