#pragma once

#include "synth/panels/JxvKnobBundle.h"
#include "synth/panels/JxvSwitchBundle.h"
#include "synth/editor/PaneInterface.h"

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

namespace mppi
{
class TimeUnit;
}

// The sub-oscillator bus's gains to the four bands ("Sub" to "B1" .. "B4"),
// its transposition and its brightness filter, as both editions hold them:
// P is the edition's panel base, GB the bundle of a gain control. The
// edition's pane places and skins them.
template <class P, class GB>
class GuiPaneMixSubTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int NBR_GAINS = 4;
	static constexpr int BUS = 2;
	static constexpr int SUB_COARSE_INDEX = 291;
	static constexpr int SUB_FINE_INDEX = 305;
	static constexpr int SUB_BRIGHT_INDEX = 263;
	static constexpr int SUB_FLT_INDEX = 262;
	// Whole semitones of the coarse transposition.
	static constexpr int COARSE_MIN = -36;
	static constexpr int COARSE_MAX = 36;

	GuiPaneMixSubTpl() = default;
	~GuiPaneMixSubTpl() override = default;

	int init(Gui& gui);
	void show() override {}
	void hide() override {}
	void change_time_unit(mppi::TimeUnit const& unit);
	// Starts from an empty list: one position per semitone.
	void build_coarse_tune_notch_list();

	GB& use_gain(int i) { return _gain_arr [size_t(i)]; }
	JxvKnobBundle& use_coarse() { return _coarse; }
	JxvKnobBundle& use_fine() { return _fine; }
	JxvKnobBundle& use_bright() { return _bright; }
	JxvSwitchBundle& use_bright_type() { return _bright_type; }
	std::vector<double> const& use_coarse_notch_list() const { return _coarse_notch_list; }

protected:
	std::array<GB, NBR_GAINS> _gain_arr;
	JxvKnobBundle _coarse;
	JxvKnobBundle _fine;
	JxvKnobBundle _bright;
	JxvSwitchBundle _bright_type;
	// The coarse knob keeps a reference to it.
	std::vector<double> _coarse_notch_list;
};
