#pragma once

#include "synth/JxvFaderBundle.h"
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

// The ring-modulation bus's gains to the four bands: a row of faders.
class GuiPaneMixRm : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_GAINS = 4;
	static constexpr int FADER_ROW_1_X = 21;
	static constexpr int FADER_ROW_2_X = 28;
	static constexpr int FADER_ROW_3_X = 35;
	static constexpr int FADER_ROW_4_X = 42;
	static constexpr int FADER_LINE_1_Y = 188;

	static constexpr std::array<pengui::Coord2D, NBR_GAINS> _mix_coord_arr {
		pengui::Coord2D(21, 188), pengui::Coord2D(28, 188), pengui::Coord2D(35, 188), pengui::Coord2D(42, 188) };

	GuiPaneMixRm() = default;
	~GuiPaneMixRm() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	JxvFaderBundle& use_gain(int i) { return _gain_arr [size_t(i)]; }
	std::array<JxvFaderBundle, NBR_GAINS>& use_gain_arr() { return _gain_arr; }

private:
	std::array<JxvFaderBundle, NBR_GAINS> _gain_arr;
};

} // namespace edition2
