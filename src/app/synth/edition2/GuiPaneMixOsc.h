/*
 * Gives the oscillator mixer its positions; build() feeds the coordinate table to the gain helper
 * and the single constants to the other controls.
 */
#pragma once

#include "synth/panels/GuiPaneMixOscTpl.h"
#include "synth/panels/JxvFaderBundle.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

extern template class GuiPaneMixOscTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

class GuiPaneLayout;

// The second edition's oscillator mixer: two rows of gain faders, spread
// and balance faders, the sub-oscillator's gain knob.
class GuiPaneMixOsc : public GuiPaneMixOscTpl<GuiPart, JxvFaderBundle>
{
public:
	static constexpr int ROW_1_X = 111;
	static constexpr int ROW_2_X = 157;
	static constexpr int ROW_DELTA_X = 7;
	static constexpr int LINE_1_Y = 188;
	static constexpr int OSC_SPREAD_CTRL_X = 77;
	static constexpr int OSC_SPREAD_CTRL_Y = 60;
	static constexpr int OSC_BAL_CTRL_X = 77;
	static constexpr int OSC_BAL_CTRL_Y = 93;
	static constexpr int SUB_AMT_CTRL_X = 33;
	static constexpr int SUB_AMT_CTRL_Y = 82;

	// Repeats the constants above as literals: x is the row's start plus the column times
	// ROW_DELTA_X, y is LINE_1_Y. The fourth fader of the first row is at 111 + 3 * 7 = 132, the
	// first of the second row at 157. A new position has to be entered in both places.
	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _ctrl_coord_arr {
		pengui::Coord2D(111, 188), pengui::Coord2D(118, 188), pengui::Coord2D(125, 188), pengui::Coord2D(132, 188),
		pengui::Coord2D(157, 188), pengui::Coord2D(164, 188), pengui::Coord2D(171, 188), pengui::Coord2D(178, 188) };

	GuiPaneMixOsc() = default;
	~GuiPaneMixOsc() override = default;

	int build(GuiPaneLayout& layout);
};

} // namespace edition2
