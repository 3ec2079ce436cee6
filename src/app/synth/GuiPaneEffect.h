#pragma once

#include "synth/GuiPaneEffectBand.h"
#include "synth/GuiPaneEffectGlob.h"
#include "synth/GuiPaneMixPath.h"
#include "synth/GuiPart.h"
#include "synth/PaneInterface.h"

#include <array>

class GuiPaneLayout;

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

// The effect section's pane: the four bands, the links between them and the
// bands' routing. No editor shows it; a root may construct, init and build
// it. Editor thread only.
class GuiPaneEffect : public GuiPart, public PaneInterface
{
public:
	static constexpr int NBR_BANDS = GuiPaneEffectBand::NBR_BANDS;

	GuiPaneEffect() = default;
	~GuiPaneEffect() override = default;

	// 0, or the first non-zero result of a sub-pane's init.
	int init(JXVarnixGui& gui);
	// After init: bands 0 to 3, the links, the routing; stops at the first
	// non-zero result, which it returns.
	int build(GuiPaneLayout& layout);
	void show() override;
	void hide() override;
	void restore();

	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);
	void notify_delay_link(bool on_flag);
	void notify_freq_link(bool on_flag);
	// The bands' own refresh first, then the routing's.
	void notify_band_path_changed();

	GuiPaneEffectBand& use_band(int band) { return _band_arr [size_t(band)]; }
	GuiPaneEffectGlob& use_glob() { return _glob; }
	GuiPaneMixPath& use_mix_path() { return _mix_path; }

private:
	std::array<GuiPaneEffectBand, NBR_BANDS> _band_arr;
	GuiPaneEffectGlob _glob;
	GuiPaneMixPath _mix_path;
};
