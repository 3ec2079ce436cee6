/*
 * Declares one bus row of the mix matrix: four gain bundles, indexed by band, and the spacing of
 * their grid.
 */
#pragma once

#include "synth/GuiPart.h"
#include "synth/JxvKnobBundle.h"
#include "synth/PaneInterface.h"

#include "pengui/Coord2D.h"

#include <array>

class GuiPaneLayout;

namespace mppi
{
class TimeUnit;
}

// The ring-modulation bus's row of the mix matrix ("RM" to the four bands).
class GuiPaneMixRm : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_GAINS = 4;
	static constexpr int KNOB_DIST_X = 23;
	static constexpr int KNOB_DIST_Y = 24;
	static constexpr int KNOB_COL_2_OFFSET_Y = 6;
	// Selects the row when the host indexes are computed; the sub-oscillator's row uses 2.
	static constexpr int BUS = 3;

	// Shared by all instances and defined in the source file, one position for each gain.
	static std::array<pengui::Coord2D, NBR_GAINS> const _mix_coord_arr;

	GuiPaneMixRm() = default;
	~GuiPaneMixRm() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	JxvKnobBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvKnobBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }

private:
	std::array<JxvKnobBundle, NBR_GAINS> _gain_arr;
};
