#pragma once

#include "synth/panels/JxvFlipFlopBundle.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/editor/PaneInterface.h"

#include <type_traits>
#include <utility>

// The noise generator as both editions hold it: gain, colour, balance and
// stereo switch. P is the edition's panel base, BB the bundle of the
// balance control. The edition's pane places and skins them.
template <class P, class BB>
class GuiPaneMixNoiseTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int GAIN_INDEX = 319;
	static constexpr int COLOR_INDEX = 333;
	static constexpr int BAL_INDEX = 347;
	static constexpr int STEREO_INDEX = 361;

	GuiPaneMixNoiseTpl() = default;
	~GuiPaneMixNoiseTpl() override = default;

	int init(Gui& gui);
	void show() override {}
	void hide() override {}

	JxvKnobBundle& use_gain() { return _gain; }
	JxvKnobBundle& use_color() { return _color; }
	BB& use_bal() { return _bal; }
	JxvFlipFlopBundle& use_stereo() { return _stereo; }

protected:
	JxvKnobBundle _gain;
	JxvKnobBundle _color;
	BB _bal;
	JxvFlipFlopBundle _stereo;
};
