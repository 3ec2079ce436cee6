/*
 * Skins the voice controls and builds the two rows of level meters, one meter per synth bus and
 * one per band. Each meter is skinned, its listener is told what to measure, and only then is it
 * hung in the group with the DSP interface.
 */
#include "synth/panels/GuiPaneOscGlobal.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/panels/GuiPaneOscGlobalTpl.hpp"
#include "synth/editor/JxvGuiCtrlSetup.h"

template class GuiPaneOscGlobalTpl<GuiPaneOscGlobal, GuiPart, GuiPaneLayout>;
template struct PaneMeter<pengui::VuMeterLed, VuMeterMixListener>;
template struct PaneMeter<pengui::VuMeterLed, VuMeterBandListener>;

void GuiPaneOscGlobal::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_kn_56(use_vca()._ctrl, true);
	skin.setup_kn_56(use_cutoff()._ctrl, true);
	skin.setup_kn_56(use_reso()._ctrl, true);
	skin.setup_sw_52(use_flt_type()._ctrl);
}

void GuiPaneOscGlobal::do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	for (int k = 0; k < NBR_BUSES; ++k)
	{
		Meter<VuMeterMixListener>& m = _bus_meter_arr [size_t(k)];
		skin.setup_vl_02(m._ctrl);
		m._listener.set_index_mix_input(k);
		m.hang(pengui::Coord2D(VU_SYNTH_BUS_CTRL_X, VuSbYArray [size_t(k)]), dsp_ptr, group);
	}
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		Meter<VuMeterBandListener>& m = _band_meter_arr [size_t(b)];
		// The skin takes the band's number, unlike the bus meters, which share one.
		skin.setup_vl_band_sp(m._ctrl, b);
		m._listener.set_index_band(b);
		// Selects the level at the band's input.
		m._listener.set_type(VuMeterBandListener::Type_INPUT);
		m.hang(pengui::Coord2D(VU_BAND_IN_CTRL_X, VuBiYArray [size_t(b)]), dsp_ptr, group);
	}
}
