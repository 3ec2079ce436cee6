/*
 * Positions the ring-modulation faders, which build() passes as one table to the gain helper.
 */
#pragma once

#include "synth/editor/GuiPaneMixRmTpl.h"
#include "synth/panels/JxvFaderBundle.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

extern template class GuiPaneMixRmTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

class GuiPaneLayout;

// The second edition's ring-modulation gains: a row of faders.
class GuiPaneMixRm : public GuiPaneMixRmTpl<GuiPart, JxvFaderBundle>
{
public:
	static constexpr int FADER_ROW_1_X = 21;
	static constexpr int FADER_ROW_2_X = 28;
	static constexpr int FADER_ROW_3_X = 35;
	static constexpr int FADER_ROW_4_X = 42;
	static constexpr int FADER_LINE_1_Y = 188;

	// Same numbers as the constants above, so change them together: x starts at 21 and grows by 7,
	// giving 21 + 3 * 7 = 42 for the last fader, all at y 188.
	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _mix_coord_arr {
		pengui::Coord2D(21, 188), pengui::Coord2D(28, 188), pengui::Coord2D(35, 188), pengui::Coord2D(42, 188) };

	GuiPaneMixRm() = default;
	~GuiPaneMixRm() override = default;

	int build(GuiPaneLayout& layout);
};

} // namespace edition2
