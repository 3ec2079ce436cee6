#pragma once

#include "synth/JxvKnobBundle.h"

#include "pengui/Coord2D.h"

#include <array>
#include <span>

class JXVarnixGui;

namespace mppi
{
class TimeUnit;
}

namespace pengui
{
class CtrlGroupItem;
}

// Where the mixer panes put their bus-to-band gain knobs, knob i of N from
// the first knob's place: groups of four in two columns dist_x apart, the
// right one col_2_dy lower, rows dist_y apart; each further group group_dy
// lower.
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

// A mixer pane's bus-to-band gains, four per bus from first_bus on: bound
// in its init, skinned, placed and grouped in its build.
void mix_bind_gains(JXVarnixGui& gui, std::span<JxvKnobBundle> gain_arr, int first_bus);
void mix_build_gains(JXVarnixGui& gui, std::span<JxvKnobBundle> gain_arr, std::span<pengui::Coord2D const> coord_arr,
                     pengui::CtrlGroupItem& group);
void mix_change_time_unit(std::span<JxvKnobBundle> bundle_arr, mppi::TimeUnit const& unit);
