/*
 * Binds and lays out the four ring-modulation gains, one for each band; init stores the GUI
 * pointer that build needs to reach the skin.
 */
#include "synth/GuiPaneMixRm.h"

#include "synth/GuiPaneLayout.h"
#include "synth/GuiPaneMixOsc.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/mix_grid.h"
#include "synth/pane_bind_fnc.h"

// The group offset is 0, as the four knobs belong to a single bus.
std::array<pengui::Coord2D, GuiPaneMixRm::NBR_GAINS> const GuiPaneMixRm::_mix_coord_arr =
	mix_grid_coord_arr<NBR_GAINS>(pengui::Coord2D(58, 256), KNOB_DIST_X, KNOB_DIST_Y, KNOB_COL_2_OFFSET_Y, 0);

int GuiPaneMixRm::init(JXVarnixGui& gui)
{
	set_gui(gui);
	for (int i = 0; i < NBR_GAINS; ++i)
	{
		// The loop counter is the band number, so gain i must stay the one that feeds band i.
		pane_bind_mod(gui, _gain_arr [size_t(i)], GuiPaneMixOsc::compute_mix_gain_index(BUS, i));
	}
	return 0;
}

int GuiPaneMixRm::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	for (int i = 0; i < NBR_GAINS; ++i)
	{
		JxvKnobBundle& b = _gain_arr [size_t(i)];
		skin.setup_kn_62(b._ctrl);
		pane_place(*_gui_ptr, b, _mix_coord_arr [size_t(i)]);
		group.push_back(b._ctrl);
	}
	return 0;
}

void GuiPaneMixRm::change_time_unit(mppi::TimeUnit const& unit)
{
	for (JxvKnobBundle& b : _gain_arr)
	{
		b._mgr.change_time_unit(unit);
	}
}
