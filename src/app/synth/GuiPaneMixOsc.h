#pragma once

#include "synth/GuiPart.h"
#include "synth/JxvKnobBundle.h"
#include "synth/PaneInterface.h"
#include "synth/mix_grid.h"

#include "pengui/Coord2D.h"

#include <array>

class GuiPaneLayout;

namespace mppi
{
class TimeUnit;
}

// The oscillator buses' row of the mix matrix ("Bus1" and "Bus2" to the four
// bands), the oscillators' spread and balance and the sub-oscillator's gain.
class GuiPaneMixOsc : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_GAINS = 8;
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;
	static constexpr int GROUP_OFFSET_Y = 72;
	static constexpr int OSC_SPREAD_CTRL_X = 72;
	static constexpr int OSC_SPREAD_CTRL_Y = 168;
	static constexpr int OSC_BAL_CTRL_X = 114;
	static constexpr int OSC_BAL_CTRL_Y = 168;
	static constexpr int SUB_AMT_CTRL_X = 121;
	static constexpr int SUB_AMT_CTRL_Y = 126;

	// Host index of the gain from bus s to band b.
	static constexpr int compute_mix_gain_index(int bus, int band) { return mix_gain_index(bus, band); }
	static constexpr int OSC_SPREAD_INDEX = 362;
	static constexpr int OSC_BAL_INDEX = 376;
	static constexpr int SUB_GAIN_INDEX = 277;

	static std::array<pengui::Coord2D, NBR_GAINS> const _ctrl_coord_arr;

	GuiPaneMixOsc() = default;
	~GuiPaneMixOsc() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	JxvKnobBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvKnobBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }
	JxvKnobBundle& use_spread() { return _spread; }
	JxvKnobBundle& use_bal() { return _bal; }
	JxvKnobBundle& use_sub_gain() { return _sub_gain; }

private:
	std::array<JxvKnobBundle, NBR_GAINS> _gain_arr;
	JxvKnobBundle _spread;
	JxvKnobBundle _bal;
	JxvKnobBundle _sub_gain;
};
