/*
 * Declares this edition's ring-modulation pane, adding the grid's geometry and build() to the
 * shared template.
 */
#pragma once

#include "synth/editor/GuiPaneMixRmTpl.h"
#include "synth/panels/GuiPart.h"
#include "synth/panels/JxvKnobBundle.h"

#include "pengui/Coord2D.h"

#include <array>

class GuiPaneLayout;

extern template class GuiPaneMixRmTpl<GuiPart, JxvKnobBundle>;

// The first edition's ring-modulation gains: a grid of knobs.
class GuiPaneMixRm : public GuiPaneMixRmTpl<GuiPart, JxvKnobBundle>
{
public:
	// The same spacing as in the oscillator and sub-oscillator grids; a change here alone would
	// make them differ.
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;

	static std::array<pengui::Coord2D, NBR_GAINS> const _mix_coord_arr;

	GuiPaneMixRm() = default;
	~GuiPaneMixRm() override = default;

	int build(GuiPaneLayout& layout);
};
