#pragma once

#include "synth/JxvFaderBundle.h"
#include "synth/JxvKnobBundle.h"
#include "synth/JxvSwitchBundle.h"
#include "synth/PaneInterface.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/Coord2D.h"

#include <array>
#include <vector>

namespace mppi
{
class TimeUnit;
}

namespace edition2
{

class GuiPaneLayout;

// The sub-oscillator bus's gains to the four bands as a row of faders, its
// transposition knobs and its brightness filter.
class GuiPaneMixSub : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_GAINS = 4;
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

	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _mix_coord_arr {
		pengui::Coord2D(66, 188), pengui::Coord2D(73, 188), pengui::Coord2D(80, 188), pengui::Coord2D(87, 188) };

	GuiPaneMixSub() = default;
	~GuiPaneMixSub() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);
	// Starts from an empty list: one position per semitone.
	void build_coarse_tune_notch_list();

	JxvFaderBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvFaderBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }
	JxvKnobBundle& use_coarse() { return _coarse; }
	JxvKnobBundle& use_fine() { return _fine; }
	JxvKnobBundle& use_bright() { return _bright; }
	JxvSwitchBundle& use_bright_type() { return _bright_type; }
	std::vector<double> const& use_coarse_notch_list() const { return _coarse_notch_list; }

private:
	std::array<JxvFaderBundle, NBR_GAINS> _gain_arr;
	JxvKnobBundle _coarse;
	JxvKnobBundle _fine;
	JxvKnobBundle _bright;
	JxvSwitchBundle _bright_type;
	// The coarse knob keeps a reference to it.
	std::vector<double> _coarse_notch_list;
};

} // namespace edition2
