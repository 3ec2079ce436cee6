/*
 * Declares this edition's oscillator mixer, with the distances its gain grids are computed from
 * and fixed places for the other three knobs.
 */
#pragma once

#include "synth/panels/GuiPaneMixOscTpl.h"
#include "synth/panels/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

class GuiPaneLayout;

extern template class GuiPaneMixOscTpl<GuiPart, JxvKnobBundle>;

// The first edition's oscillator mixer: two grids of gain knobs, the
// spread, balance and sub-oscillator knobs.
class GuiPaneMixOsc : public GuiPaneMixOscTpl<GuiPart, JxvKnobBundle>
{
public:
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;
	static constexpr int GROUP_OFFSET_Y = 72;
	// Spread and balance share the row at y 168, 42 apart in x (114 - 72).
	static constexpr int OSC_SPREAD_CTRL_X = 72;
	static constexpr int OSC_SPREAD_CTRL_Y = 168;
	static constexpr int OSC_BAL_CTRL_X = 114;
	static constexpr int OSC_BAL_CTRL_Y = 168;
	static constexpr int SUB_AMT_CTRL_X = 121;
	static constexpr int SUB_AMT_CTRL_Y = 126;

	// One place per gain, handed to the build helper together with _gain_arr.
	static std::array<pengui::Coord2D, NBR_GAINS> const _ctrl_coord_arr;

	GuiPaneMixOsc() = default;
	~GuiPaneMixOsc() override = default;

	int build(GuiPaneLayout& layout);
};
