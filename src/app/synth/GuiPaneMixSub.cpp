#include "synth/GuiPaneMixSub.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mix_grid.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/MetaControlList.h"
#include "mppi/NormalizedParamInterface.h"

std::array<pengui::Coord2D, GuiPaneMixSub::NBR_GAINS> const GuiPaneMixSub::_mix_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 38), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, 0);

int GuiPaneMixSub::init(JXVarnixGui& gui)
{
	set_gui(gui);
	mix_bind_gains(gui, _gain_arr, BUS);
	pane_bind_mod(gui, _coarse, SUB_COARSE_INDEX);
	pane_bind_mod(gui, _fine, SUB_FINE_INDEX);
	pane_bind_mod(gui, _bright, SUB_BRIGHT_INDEX);
	pane_bind_plain(gui, _bright_type, SUB_FLT_INDEX);
	return 0;
}

int GuiPaneMixSub::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	mix_build_gains(*_gui_ptr, _gain_arr, _mix_coord_arr, group);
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
	build_coarse_tune_notch_list();
	_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}

void GuiPaneMixSub::build_coarse_tune_notch_list()
{
	_coarse_notch_list.clear();
	mppi::MetaControlList& mcl = _gui_ptr->use_mcl();
	if (size_t(SUB_COARSE_INDEX) >= mcl.size() || mcl [SUB_COARSE_INDEX].use_listener() == nullptr)
	{
		return;
	}
	mppi::NormalizedParamInterface& param = mcl [SUB_COARSE_INDEX].use_param();
	for (int s = COARSE_MIN; s <= COARSE_MAX; ++s)
	{
		_coarse_notch_list.push_back(double(param.normalize_val(s)));
	}
}

void GuiPaneMixSub::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_change_time_unit(_gain_arr, unit);
	_coarse._mgr.change_time_unit(unit);
	_fine._mgr.change_time_unit(unit);
	_bright._mgr.change_time_unit(unit);
	_bright_type._mgr.change_time_unit(unit);
}
