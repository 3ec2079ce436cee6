/*
 * Lays out the voice controls and owns the bus meters of this edition. The shared template reads
 * the constants and reaches the hooks through the friend declaration. The meters live here in an
 * array indexed by bus, which do_build_meters() fills in and use_bus_meter() exposes.
 */
#pragma once

#include "synth/panels/GuiPaneOscGlobalTpl.h"
#include "synth/panels/VuMeterMixListener.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/VuMeterRail.h"

#include <array>

namespace edition2
{

class GuiPaneLayout;
class GuiPaneOscGlobal;

} // namespace edition2

extern template class GuiPaneOscGlobalTpl<edition2::GuiPaneOscGlobal, edition2::GuiPart, edition2::GuiPaneLayout>;
// The meter type is instantiated once as well, in GuiPaneOscGlobal.cpp beside the pane's template.
extern template struct PaneMeter<pengui::VuMeterRail, VuMeterMixListener>;

namespace edition2
{

// The second edition's voice controls in one column, with a bar meter per
// synth bus on one line below; it has no band-input meters.
class GuiPaneOscGlobal : public GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>
{
public:
	static constexpr int OSC_VCA_GAIN_CTRL_X = 35;
	static constexpr int OSC_VCA_GAIN_CTRL_Y = 39;
	static constexpr int OSC_FLT_FREQ_CTRL_X = 35;
	static constexpr int OSC_FLT_FREQ_CTRL_Y = 114;
	static constexpr int OSC_FLT_Q_CTRL_X = 35;
	static constexpr int OSC_FLT_Q_CTRL_Y = 174;
	static constexpr int OSC_FLT_TYPE_CTRL_X = 13;
	static constexpr int OSC_FLT_TYPE_CTRL_Y = 217;
	static constexpr int VU_SYNTH_BUS_CTRL_Y = 217;

	static constexpr int NBR_BUSES = 4;
	// Indexed by bus, not by place on screen: from left to right the meters show buses 3, 2, 0 and
	// 1, at x 12, 57, 102 and 148.
	static constexpr std::array<int, NBR_BUSES> VuXArray { 102, 148, 57, 12 };

	using Meter = PaneMeter<pengui::VuMeterRail, VuMeterMixListener>;

	GuiPaneOscGlobal() = default;
	~GuiPaneOscGlobal() override = default;

	// The bus must be from 0 to NBR_BUSES - 1, as the array access does no range check.
	Meter& use_bus_meter(int bus) { return _bus_meter_arr [size_t(bus)]; }

private:
	friend class GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls();
	void do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group);

	std::array<Meter, NBR_BUSES> _bus_meter_arr;
};

} // namespace edition2
