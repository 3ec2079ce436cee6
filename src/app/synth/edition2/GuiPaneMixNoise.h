/*
 * Fixes where the noise controls sit and leaves their assembly to build(), which the edition
 * writes itself because the template is not told about this class.
 */
#pragma once

#include "synth/panels/GuiPaneMixNoiseTpl.h"
#include "synth/panels/JxvFaderBundle.h"
#include "synth/edition2/GuiPart.h"

// Keeps including units from instantiating the template; the matching definition is in
// GuiPaneMixNoise.cpp.
extern template class GuiPaneMixNoiseTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

class GuiPaneLayout;

// The second edition's noise generator: gain and colour knobs, balance
// fader, stereo switch.
class GuiPaneMixNoise : public GuiPaneMixNoiseTpl<GuiPart, JxvFaderBundle>
{
public:
	static constexpr int GAIN_X = 46;
	static constexpr int GAIN_Y = 176;
	static constexpr int COLOR_X = 23;
	static constexpr int COLOR_Y = 225;
	static constexpr int BAL_X = 144;
	static constexpr int BAL_Y = 71;
	static constexpr int STEREO_X = 58;
	static constexpr int STEREO_Y = 138;

	GuiPaneMixNoise() = default;
	~GuiPaneMixNoise() override = default;

	int build(GuiPaneLayout& layout);
};

} // namespace edition2
