/*
 * Holds the oscillator pane's shared controls: four parameter bundles and eight level meters, four
 * for the buses and four for the bands. The constants give the pane positions and the parameter
 * indices. init takes the editor and build takes the pane layout. Other code reaches the bundles
 * and meters through the use_ accessors, which hand out references into this object, so those
 * references last no longer than it does.
 */
#pragma once

#include "synth/GuiPart.h"
#include "synth/JxvCutoffKnobBundle.h"
#include "synth/JxvKnobBundle.h"
#include "synth/JxvSwitchBundle.h"
#include "synth/PaneInterface.h"
#include "synth/SplProcGuiInterface.h"
#include "synth/VuMeterBandListener.h"
#include "synth/VuMeterMixListener.h"

#include "pengui/VuMeterLed.h"

#include <array>

class GuiPaneLayout;

namespace mppi
{
class FreqUnit;
class TimeUnit;
}

// What the oscillator pane shows of the whole voice: the amplifier, the
// voice filter, and the levels of the four synth buses and of the four
// bands' inputs.
class GuiPaneOscGlobal : public GuiPart, public PaneInterface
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
	// Indexed by bus number, not sorted by position: the smallest value, 29, belongs to bus 2,
	// while bus 0 is at 124.
	static constexpr std::array<int, NBR_BUSES> VuSbYArray { 124, 176, 29, 250 };
	// Evenly spaced by 76: band 2 is at 31 + 2 * 76 = 183.
	static constexpr std::array<int, NBR_BANDS> VuBiYArray { 31, 107, 183, 259 };

	static constexpr int VCA_INDEX = 390;
	static constexpr int FLT_FREQ_INDEX = 234;
	static constexpr int FLT_Q_INDEX = 248;
	static constexpr int FLT_TYPE_INDEX = 233;

	// A meter and the listener that feeds it.
	template <class L>
	struct Meter
	{
		// Declared before its listener, so the listener is destroyed first and does not outlive
		// the meter it feeds.
		pengui::VuMeterLed _ctrl;
		L _listener;
	};

	GuiPaneOscGlobal() = default;
	~GuiPaneOscGlobal() override = default;

	int init(JXVarnixGui& gui);
	// The meters stay still when the editor's DSP part is not the synthesizer's.
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}
	void restore() {}

	void set_ui_level_expert(bool flag) { _expert_flag = flag; }
	void refresh_expert_controls() {}
	void set_global_spl_status(SplProcGuiInterface::GlobStatus /*status*/) {}
	void change_time_unit(mppi::TimeUnit const& unit);
	void change_freq_unit(mppi::FreqUnit const& unit);

	JxvKnobBundle& use_vca() { return _vca; }
	JxvCutoffKnobBundle& use_cutoff() { return _cutoff; }
	JxvKnobBundle& use_reso() { return _reso; }
	JxvSwitchBundle& use_flt_type() { return _flt_type; }
	// The index is not checked: bus must be 0 to NBR_BUSES - 1, and a negative one turns into a
	// huge index through the cast.
	Meter<VuMeterMixListener>& use_bus_meter(int bus) { return _bus_meter_arr [size_t(bus)]; }
	Meter<VuMeterBandListener>& use_band_meter(int band) { return _band_meter_arr [size_t(band)]; }

private:
	bool _expert_flag = false;
	JxvKnobBundle _vca;
	JxvCutoffKnobBundle _cutoff;
	JxvKnobBundle _reso;
	JxvSwitchBundle _flt_type;
	std::array<Meter<VuMeterMixListener>, NBR_BUSES> _bus_meter_arr;
	std::array<Meter<VuMeterBandListener>, NBR_BANDS> _band_meter_arr;
};
