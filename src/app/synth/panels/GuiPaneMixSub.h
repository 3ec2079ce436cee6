/*
 * Declares this edition's sub-oscillator pane: the geometry of its gain grid, the places of the
 * other four controls and the build() that applies them.
 */
#pragma once

#include "synth/panels/GuiPaneMixSubTpl.h"
#include "synth/panels/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

class GuiPaneLayout;

extern template class GuiPaneMixSubTpl<GuiPart, JxvKnobBundle>;

// The first edition's sub-oscillator pane: a grid of gain knobs beside the
// transposition and brightness.
class GuiPaneMixSub : public GuiPaneMixSubTpl<GuiPart, JxvKnobBundle>
{
public:
	// Only the distances are here; the grid's first point is in the .cpp file.
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;
	static constexpr int SUB_COARSE_CTRL_X = 131;
	static constexpr int SUB_COARSE_CTRL_Y = 72;
	static constexpr int SUB_FINE_CTRL_X = 162;
	static constexpr int SUB_FINE_CTRL_Y = 104;
	static constexpr int SUB_BRIGHT_CTRL_X = 187;
	static constexpr int SUB_BRIGHT_CTRL_Y = 66;
	static constexpr int SUB_FLT_CTRL_X = 158;
	static constexpr int SUB_FLT_CTRL_Y = 19;

	// One place for each of the four gains, in the order of _gain_arr.
	static std::array<pengui::Coord2D, NBR_GAINS> const _mix_coord_arr;

	GuiPaneMixSub() = default;
	~GuiPaneMixSub() override = default;

	int build(GuiPaneLayout& layout);
};
