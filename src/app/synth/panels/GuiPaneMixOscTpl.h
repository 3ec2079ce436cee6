#pragma once

#include "synth/panels/JxvKnobBundle.h"
#include "synth/editor/PaneInterface.h"
#include "synth/panels/mix_grid.h"

#include <array>
#include <type_traits>
#include <utility>

namespace mppi
{
class TimeUnit;
}

// The oscillator buses' gains to the four bands ("Bus1" and "Bus2" to "B1"
// .. "B4"), the oscillators' spread and balance and the sub-oscillator's
// gain, as both editions hold them: P is the edition's panel base, GB the
// bundle of a gain, of the spread and of the balance. The edition's pane
// places and skins them.
template <class P, class GB>
class GuiPaneMixOscTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int NBR_GAINS = 8;
	static constexpr int OSC_SPREAD_INDEX = 362;
	static constexpr int OSC_BAL_INDEX = 376;
	static constexpr int SUB_GAIN_INDEX = 277;
	// Host index of the gain from bus s to band b.
	static constexpr int compute_mix_gain_index(int bus, int band) { return mix_gain_index(bus, band); }

	GuiPaneMixOscTpl() = default;
	~GuiPaneMixOscTpl() override = default;

	int init(Gui& gui);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);

	GB& use_gain(int i) { return _gain_arr [size_t(i)]; }
	GB& use_spread() { return _spread; }
	GB& use_bal() { return _bal; }
	JxvKnobBundle& use_sub_gain() { return _sub_gain; }

protected:
	std::array<GB, NBR_GAINS> _gain_arr;
	GB _spread;
	GB _bal;
	JxvKnobBundle _sub_gain;
};
