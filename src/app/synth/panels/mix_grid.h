#pragma once

#include "synth/panels/pane_bind_fnc.h"

#include "pengui/Coord2D.h"
#include "pengui/CtrlGroupItem.h"

#include <array>
#include <span>

class JxvGuiHostInterface;

namespace mppi
{
class TimeUnit;
}

// Where the first edition's mixer panes put their bus-to-band gain knobs,
// knob i of N from the first knob's place: groups of four in two columns
// dist_x apart, the right one col_2_dy lower, rows dist_y apart; each
// further group group_dy lower.
template <int N>
constexpr std::array<pengui::Coord2D, N> mix_grid_coord_arr(pengui::Coord2D first, int dist_x, int dist_y,
                                                            int col_2_dy, int group_dy)
{
	std::array<pengui::Coord2D, N> arr {};
	for (int i = 0; i < N; ++i)
	{
		int const b = i % 4;
		arr [size_t(i)] = pengui::Coord2D(first.x + dist_x * (b % 2),
		                                  first.y + dist_y * (b / 2) + col_2_dy * (b % 2) + group_dy * (i / 4));
	}
	return arr;
}

// Host index of the gain from bus s to band b; the gains are modulated
// parameters, 14 indexes apart.
constexpr int MIX_GAIN_BASE = 406;
constexpr int mix_gain_index(int bus, int band) { return MIX_GAIN_BASE + 14 * (4 * bus + band); }

// A mixer pane's bus-to-band gains, four per bus from first_bus on, in
// either edition's control: bound in its init; skinned by skin, placed and
// grouped in its build; told the time unit.
template <class A>
void mix_bind_gains(JxvGuiHostInterface& gui, A& gain_arr, int first_bus)
{
	for (size_t i = 0; i < gain_arr.size(); ++i)
	{
		pane_bind_mod(gui, gain_arr [i], mix_gain_index(first_bus + int(i / 4), int(i % 4)));
	}
}

template <class A, class S>
void mix_build_gains(JxvGuiHostInterface& gui, A& gain_arr, std::span<pengui::Coord2D const> coord_arr,
                     pengui::CtrlGroupItem& group, S skin)
{
	for (size_t i = 0; i < gain_arr.size() && i < coord_arr.size(); ++i)
	{
		skin(gain_arr [i]._ctrl);
		pane_add(gui, gain_arr [i], coord_arr [i], group);
	}
}

template <class A>
void mix_change_time_unit(A& bundle_arr, mppi::TimeUnit const& unit)
{
	for (auto& b : bundle_arr)
	{
		b._mgr.change_time_unit(unit);
	}
}
