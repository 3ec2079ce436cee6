/*
 * Declares this edition's voice controls and the meters beside them. The shared template handles
 * the controls and reaches the private skin and meter steps as a friend. The meters live in two
 * fixed arrays, indexed by bus and by band, and each index also selects the meter's height from
 * the matching table.
 */
#pragma once

#include "synth/panels/GuiPaneOscGlobalTpl.h"
#include "synth/panels/GuiPart.h"
#include "synth/panels/VuMeterBandListener.h"
#include "synth/panels/VuMeterMixListener.h"

#include "pengui/VuMeterLed.h"

#include <array>

class GuiPaneLayout;
class GuiPaneOscGlobal;

extern template class GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>;
// Both meter types are instantiated once, in GuiPaneOscGlobal.cpp.
extern template struct PaneMeter<pengui::VuMeterLed, VuMeterMixListener>;
extern template struct PaneMeter<pengui::VuMeterLed, VuMeterBandListener>;

// The first edition's voice controls with two rows of LED meters: the four
// synth buses and the four bands' inputs.
class GuiPaneOscGlobal : public GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>
{
public:
	static constexpr int OSC_VCA_GAIN_CTRL_X = 17;
	static constexpr int OSC_VCA_GAIN_CTRL_Y = 98;
	static constexpr int OSC_FLT_FREQ_CTRL_X = 214;
	static constexpr int OSC_FLT_FREQ_CTRL_Y = 136;
	static constexpr int OSC_FLT_Q_CTRL_X = 214;
	static constexpr int OSC_FLT_Q_CTRL_Y = 200;
	static constexpr int OSC_FLT_TYPE_CTRL_X = 198;
	static constexpr int OSC_FLT_TYPE_CTRL_Y = 157;
	static constexpr int VU_SYNTH_BUS_CTRL_X = 2;
	static constexpr int VU_BAND_IN_CTRL_X = 141;

	static constexpr int NBR_BUSES = 4;
	static constexpr int NBR_BANDS = 4;
	// Indexed by bus, not by height: bus 2, the sub-oscillator, is on top at 29, buses 0 and 1
	// follow at 124 and 176, and bus 3 is lowest at 250.
	static constexpr std::array<int, NBR_BUSES> VuSbYArray { 124, 176, 29, 250 };
	// Even steps of 76 from 31 on.
	static constexpr std::array<int, NBR_BANDS> VuBiYArray { 31, 107, 183, 259 };

	// Both rows use the same LED control and differ only in the listener.
	template <class L>
	using Meter = PaneMeter<pengui::VuMeterLed, L>;

	GuiPaneOscGlobal() = default;
	~GuiPaneOscGlobal() override = default;

	// The index is not checked, so bus must be 0 to 3.
	Meter<VuMeterMixListener>& use_bus_meter(int bus) { return _bus_meter_arr [size_t(bus)]; }
	Meter<VuMeterBandListener>& use_band_meter(int band) { return _band_meter_arr [size_t(band)]; }

private:
	friend class GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls();
	void do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group);

	std::array<Meter<VuMeterMixListener>, NBR_BUSES> _bus_meter_arr;
	std::array<Meter<VuMeterBandListener>, NBR_BANDS> _band_meter_arr;
};
