/*
 * Skins the voice controls and sets up one output meter per synth bus, using the editor's control
 * setup in both hooks.
 */
#include "synth/edition2/GuiPaneOscGlobal.h"

#include "synth/panels/GuiPaneOscGlobalTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneOscGlobalTpl<edition2::GuiPaneOscGlobal, edition2::GuiPart, edition2::GuiPaneLayout>;
template struct PaneMeter<pengui::VuMeterRail, VuMeterMixListener>;

namespace edition2
{

void GuiPaneOscGlobal::do_skin_ctrls()
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_kn_37(use_vca()._ctrl, true);
	skin.setup_kn_37(use_cutoff()._ctrl, true);
	skin.setup_kn_37(use_reso()._ctrl, true);
	skin.setup_sw_33(use_flt_type()._ctrl);
}

void GuiPaneOscGlobal::do_build_meters(JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	for (int k = 0; k < NBR_BUSES; ++k)
	{
		Meter& m = _bus_meter_arr [size_t(k)];
		skin.setup_vr_07(m._ctrl);
		// The listener learns its bus before the meter is hung with the DSP interface, so it is
		// not attached with an unset index.
		m._listener.set_index_mix_input(k);
		// The x comes from the table, the y is common: bus 2 hangs at (57, 217).
		m.hang(pengui::Coord2D(VuXArray [size_t(k)], VU_SYNTH_BUS_CTRL_Y), dsp_ptr, group);
	}
}

} // namespace edition2
