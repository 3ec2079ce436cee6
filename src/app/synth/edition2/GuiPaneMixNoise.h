#pragma once

#include "synth/JxvFaderBundle.h"
#include "synth/JxvFlipFlopBundle.h"
#include "synth/JxvKnobBundle.h"
#include "synth/PaneInterface.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

class GuiPaneLayout;

// The noise generator: gain and colour knobs, balance fader, stereo switch.
class GuiPaneMixNoise : public GuiPart, public PaneInterface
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

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}

	JxvKnobBundle& use_gain() { return _gain; }
	JxvKnobBundle& use_color() { return _color; }
	JxvFaderBundle& use_bal() { return _bal; }
	JxvFlipFlopBundle& use_stereo() { return _stereo; }

private:
	JxvKnobBundle _gain;
	JxvKnobBundle _color;
	JxvFaderBundle _bal;
	JxvFlipFlopBundle _stereo;
};

} // namespace edition2
