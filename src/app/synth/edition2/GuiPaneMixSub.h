/*
 * Positions the sub-oscillator's controls: a table for the gain faders, which go to the shared
 * helper, and single constants for the rest, which build() places one at a time.
 */
#pragma once

#include "synth/panels/GuiPaneMixSubTpl.h"
#include "synth/panels/JxvFaderBundle.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

extern template class GuiPaneMixSubTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

class GuiPaneLayout;

// The second edition's sub-oscillator pane: a row of gain faders beside the
// transposition knobs and the brightness filter.
class GuiPaneMixSub : public GuiPaneMixSubTpl<GuiPart, JxvFaderBundle>
{
public:
	static constexpr int FADER_ROW_1_X = 66;
	static constexpr int FADER_ROW_2_X = 73;
	static constexpr int FADER_ROW_3_X = 80;
	static constexpr int FADER_ROW_4_X = 87;
	static constexpr int FADER_LINE_1_Y = 188;
	static constexpr int SUB_COARSE_CTRL_X = 27;
	static constexpr int SUB_COARSE_CTRL_Y = 28;
	static constexpr int SUB_FINE_CTRL_X = 56;
	static constexpr int SUB_FINE_CTRL_Y = 43;
	static constexpr int SUB_BRIGHT_CTRL_X = 23;
	static constexpr int SUB_BRIGHT_CTRL_Y = 104;
	static constexpr int SUB_FLT_CTRL_X = 19;
	static constexpr int SUB_FLT_CTRL_Y = 59;

	// Mirrors the FADER_ constants, so edit both: x runs from 66 in steps of 7 to 66 + 3 * 7 = 87.
	// The y of 188 is also that of the ring-modulation and oscillator gain faders, which keeps the
	// faders of the three panes at one height.
	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _mix_coord_arr {
		pengui::Coord2D(66, 188), pengui::Coord2D(73, 188), pengui::Coord2D(80, 188), pengui::Coord2D(87, 188) };

	GuiPaneMixSub() = default;
	~GuiPaneMixSub() override = default;

	int build(GuiPaneLayout& layout);
};

} // namespace edition2
