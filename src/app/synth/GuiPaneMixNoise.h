/*
 * Declares the noise row of the mixer as four bundles, each joining a control with what drives it,
 * plus their positions and host indexes.
 */
#pragma once

#include "synth/GuiPart.h"
#include "synth/JxvFlipFlopBundle.h"
#include "synth/JxvKnobBundle.h"
#include "synth/PaneInterface.h"

class GuiPaneLayout;

// The noise generator: gain, colour, balance and stereo switch.
class GuiPaneMixNoise : public GuiPart, public PaneInterface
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

	// The indexes step by 14 (319, 333, 347, 361), so a neighbour can't be reached by adding one.
	static constexpr int GAIN_INDEX = 319;
	static constexpr int COLOR_INDEX = 333;
	static constexpr int BAL_INDEX = 347;
	static constexpr int STEREO_INDEX = 361;

	GuiPaneMixNoise() = default;
	~GuiPaneMixNoise() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}

	// The binding helper receives the whole pane and is no friend of it, so it gets at the private
	// bundles through these accessors.
	JxvKnobBundle& use_gain() { return _gain; }
	JxvKnobBundle& use_color() { return _color; }
	JxvKnobBundle& use_bal() { return _bal; }
	JxvFlipFlopBundle& use_stereo() { return _stereo; }

private:
	JxvKnobBundle _gain;
	JxvKnobBundle _color;
	JxvKnobBundle _bal;
	JxvFlipFlopBundle _stereo;
};
