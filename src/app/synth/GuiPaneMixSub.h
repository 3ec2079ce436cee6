/*
 * Declares the sub-oscillator's mixer row, with the gains, the tuning knobs, the brightness knob
 * and its filter switch as bundles. The notch list lives here as well, because the coarse knob
 * refers to it rather than owning one.
 */
#pragma once

#include "synth/GuiPart.h"
#include "synth/JxvKnobBundle.h"
#include "synth/JxvSwitchBundle.h"
#include "synth/PaneInterface.h"

#include "pengui/Coord2D.h"

#include <array>
#include <vector>

class GuiPaneLayout;

namespace mppi
{
class TimeUnit;
}

// The sub-oscillator bus's row of the mix matrix ("Sub" to the four bands),
// its transposition and its brightness filter.
class GuiPaneMixSub : public GuiPart, public PaneInterface
{
public:
	// One gain for each band; the size of both _gain_arr and _mix_coord_arr follows from it.
	static constexpr int NBR_GAINS = 4;
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;
	static constexpr int SUB_COARSE_CTRL_X = 131;
	static constexpr int SUB_COARSE_CTRL_Y = 72;
	static constexpr int SUB_FINE_CTRL_X = 162;
	static constexpr int SUB_FINE_CTRL_Y = 104;
	static constexpr int SUB_BRIGHT_CTRL_X = 187;
	static constexpr int SUB_BRIGHT_CTRL_Y = 66;
	static constexpr int SUB_FLT_CTRL_X = 158;
	static constexpr int SUB_FLT_CTRL_Y = 19;

	// The sub-oscillator's row number in the mix matrix; the ring-modulation row uses 3.
	static constexpr int BUS = 2;
	static constexpr int SUB_COARSE_INDEX = 291;
	static constexpr int SUB_FINE_INDEX = 305;
	static constexpr int SUB_BRIGHT_INDEX = 263;
	static constexpr int SUB_FLT_INDEX = 262;
	// Whole semitones of the coarse transposition.
	static constexpr int COARSE_MIN = -36;
	// Together with COARSE_MIN this spans 72 semitones, three octaves down and three up.
	static constexpr int COARSE_MAX = 36;

	static std::array<pengui::Coord2D, NBR_GAINS> const _mix_coord_arr;

	GuiPaneMixSub() = default;
	~GuiPaneMixSub() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);
	// Starts from an empty list: one position per semitone.
	void build_coarse_tune_notch_list();

	// The index isn't checked: i must lie between 0 and NBR_GAINS - 1.
	JxvKnobBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvKnobBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }
	JxvKnobBundle& use_coarse() { return _coarse; }
	JxvKnobBundle& use_fine() { return _fine; }
	JxvKnobBundle& use_bright() { return _bright; }
	JxvSwitchBundle& use_bright_type() { return _bright_type; }
	// Read-only for callers; the list is refilled through build_coarse_tune_notch_list.
	std::vector<double> const& use_coarse_notch_list() const { return _coarse_notch_list; }

private:
	std::array<JxvKnobBundle, NBR_GAINS> _gain_arr;
	JxvKnobBundle _coarse;
	JxvKnobBundle _fine;
	JxvKnobBundle _bright;
	JxvSwitchBundle _bright_type;
	// The coarse knob keeps a reference to it.
	std::vector<double> _coarse_notch_list;
};
