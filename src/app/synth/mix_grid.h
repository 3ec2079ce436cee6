#pragma once

#include "pengui/Coord2D.h"

#include <array>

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
