/*
 * Declares this edition's noise pane, which adds only the control places and build() to the shared
 * template.
 */
#pragma once

#include "synth/panels/GuiPaneMixNoiseTpl.h"
#include "synth/panels/GuiPart.h"

class GuiPaneLayout;

// Including files do not instantiate the template themselves; GuiPaneMixNoise.cpp does it once for
// all of them.
extern template class GuiPaneMixNoiseTpl<GuiPart, JxvKnobBundle>;

// The first edition's noise generator: four controls, the balance a knob.
class GuiPaneMixNoise : public GuiPaneMixNoiseTpl<GuiPart, JxvKnobBundle>
{
public:
	static constexpr int GAIN_X = 185;
	static constexpr int GAIN_Y = 264;
	static constexpr int COLOR_X = 133;
	static constexpr int COLOR_Y = 273;
	static constexpr int BAL_X = 145;
	static constexpr int BAL_Y = 204;
	static constexpr int STEREO_X = 113;
	static constexpr int STEREO_Y = 241;

	GuiPaneMixNoise() = default;
	~GuiPaneMixNoise() override = default;

	int build(GuiPaneLayout& layout);
};
