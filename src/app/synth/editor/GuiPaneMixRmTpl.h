#pragma once

#include "synth/editor/PaneInterface.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace mppi
{
class TimeUnit;
}

// The ring-modulation bus's gains to the four bands ("RM" to "B1" .. "B4"),
// as both editions hold them: P is the edition's panel base, GB the bundle
// of a gain control. The edition's pane places and skins them.
template <class P, class GB>
class GuiPaneMixRmTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int NBR_GAINS = 4;
	static constexpr int BUS = 3;

	GuiPaneMixRmTpl() = default;
	~GuiPaneMixRmTpl() override = default;

	int init(Gui& gui);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	GB& use_gain(int i) { return _gain_arr [size_t(i)]; }

protected:
	std::array<GB, NBR_GAINS> _gain_arr;
};
