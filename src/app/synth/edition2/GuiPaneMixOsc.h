#pragma once

#include "synth/JxvFaderBundle.h"
#include "synth/JxvKnobBundle.h"
#include "synth/PaneInterface.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>

namespace mppi
{
class TimeUnit;
}

namespace edition2
{

class GuiPaneLayout;

// The oscillator buses' gains to the four bands as two rows of faders, the
// oscillators' spread and balance faders and the sub-oscillator's gain knob.
class GuiPaneMixOsc : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_GAINS = 8;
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

	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _ctrl_coord_arr {
		pengui::Coord2D(111, 188), pengui::Coord2D(118, 188), pengui::Coord2D(125, 188), pengui::Coord2D(132, 188),
		pengui::Coord2D(157, 188), pengui::Coord2D(164, 188), pengui::Coord2D(171, 188), pengui::Coord2D(178, 188) };

	GuiPaneMixOsc() = default;
	~GuiPaneMixOsc() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	JxvFaderBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvFaderBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }
	JxvFaderBundle& use_spread() { return _spread; }
	JxvFaderBundle& use_bal() { return _bal; }
	JxvKnobBundle& use_sub_gain() { return _sub_gain; }

private:
	std::array<JxvFaderBundle, NBR_GAINS> _gain_arr;
	JxvFaderBundle _spread;
	JxvFaderBundle _bal;
	JxvKnobBundle _sub_gain;
};

} // namespace edition2
