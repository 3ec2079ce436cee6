/*
 * Wires a flat run of gain knobs to host parameters, places them and passes them a new time unit.
 * Binding has to come before building, since pane_place reads the index that pane_bind_mod stores
 * in the bundle.
 */
#include "synth/mix_grid.h"

#include "synth/GuiPaneMixOsc.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "pengui/CtrlGroupItem.h"

void mix_bind_gains(JXVarnixGui& gui, std::span<JxvKnobBundle> gain_arr, int first_bus)
{
	for (size_t i = 0; i < gain_arr.size(); ++i)
	{
		// With first_bus 2, knob 5 falls on bus 3, band 1.
		int const bus = first_bus + int(i / 4);
		pane_bind_mod(gui, gain_arr [i], GuiPaneMixOsc::compute_mix_gain_index(bus, int(i % 4)));
	}
}

void mix_build_gains(JXVarnixGui& gui, std::span<JxvKnobBundle> gain_arr, std::span<pengui::Coord2D const> coord_arr,
                     pengui::CtrlGroupItem& group)
{
	// The shorter span ends the loop: a knob without a coordinate is neither skinned, placed nor
	// grouped.
	for (size_t i = 0; i < gain_arr.size() && i < coord_arr.size(); ++i)
	{
		JxvKnobBundle& b = gain_arr [i];
		gui.use_ctrl_setup().setup_kn_62(b._ctrl);
		pane_place(gui, b, coord_arr [i]);
		group.push_back(b._ctrl);
	}
}

void mix_change_time_unit(std::span<JxvKnobBundle> bundle_arr, mppi::TimeUnit const& unit)
{
	for (JxvKnobBundle& b : bundle_arr)
	{
		b._mgr.change_time_unit(unit);
	}
}
