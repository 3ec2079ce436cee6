#pragma once

#include "synth/editor/PaneInterface.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

// The effect section's pane as both editions have it: the four bands B,
// the links G between them and the bands' routing M. No editor shows it; a
// root may construct, init and build it. Editor thread only.
template <class P, class L, class B, class G, class M>
class GuiPaneEffectTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	static constexpr int NBR_BANDS = 4;

	GuiPaneEffectTpl() = default;
	~GuiPaneEffectTpl() override = default;

	// 0, or the first non-zero result of a sub-pane's init.
	int init(Gui& gui);
	// After init: bands 0 to 3, the links, the routing; stops at the first
	// non-zero result, which it returns.
	int build(L& layout);
	void show() override;
	void hide() override;
	void restore();

	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);
	void notify_delay_link(bool on_flag);
	void notify_freq_link(bool on_flag);
	// The bands' own refresh first, then the routing's.
	void notify_band_path_changed();

	B& use_band(int band) { return _band_arr [size_t(band)]; }
	G& use_glob() { return _glob; }
	M& use_mix_path() { return _mix_path; }

private:
	std::array<B, NBR_BANDS> _band_arr;
	G _glob;
	M _mix_path;
};
