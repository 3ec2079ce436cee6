/*
 * Binds and lays out the voice-wide amplifier and filter controls, then sets up level meters for
 * the mixer buses and the band inputs. The knobs talk to host parameters, whereas the meters take
 * their levels from the DSP object, which build looks up through the GUI. init has to run first,
 * because build works through the GUI pointer it stores.
 */
#include "synth/GuiPaneOscGlobal.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "pengui/CtrlGroupItem.h"

int GuiPaneOscGlobal::init(JXVarnixGui& gui)
{
	set_gui(gui);
	pane_bind_mod(gui, _vca, VCA_INDEX);
	pane_bind_mod(gui, _cutoff, FLT_FREQ_INDEX);
	// Follows the bind, so the listener already belongs to the cutoff parameter.
	_cutoff._listener.build_notch_list();
	pane_bind_mod(gui, _reso, FLT_Q_INDEX);
	pane_bind_plain(gui, _flt_type, FLT_TYPE_INDEX);
	return 0;
}

int GuiPaneOscGlobal::build(GuiPaneLayout& layout)
{
	JXVarnixGui& gui = *_gui_ptr;
	// The cast gives null if there is no DSP or it is of another type; the meters are then still
	// placed, but without a source.
	JXVarnixDsp* const dsp_ptr = dynamic_cast<JXVarnixDsp*>(gui.get_dsp());
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	skin.setup_kn_56(_vca._ctrl, true);
	pane_place(gui, _vca, pengui::Coord2D(OSC_VCA_GAIN_CTRL_X, OSC_VCA_GAIN_CTRL_Y));
	group.push_back(_vca._ctrl);
	skin.setup_kn_56(_cutoff._ctrl, true);
	pane_place(gui, _cutoff, pengui::Coord2D(OSC_FLT_FREQ_CTRL_X, OSC_FLT_FREQ_CTRL_Y));
	group.push_back(_cutoff._ctrl);
	skin.setup_kn_56(_reso._ctrl, true);
	pane_place(gui, _reso, pengui::Coord2D(OSC_FLT_Q_CTRL_X, OSC_FLT_Q_CTRL_Y));
	group.push_back(_reso._ctrl);
	skin.setup_sw_52(_flt_type._ctrl);
	pane_place(gui, _flt_type, pengui::Coord2D(OSC_FLT_TYPE_CTRL_X, OSC_FLT_TYPE_CTRL_Y));
	group.push_back(_flt_type._ctrl);

	for (int k = 0; k < NBR_BUSES; ++k)
	{
		Meter<VuMeterMixListener>& m = _bus_meter_arr [size_t(k)];
		skin.setup_vl_02(m._ctrl);
		m._ctrl.set_rel_coord(pengui::Coord2D(VU_SYNTH_BUS_CTRL_X, VuSbYArray [size_t(k)]));
		m._listener.set_ci(m._ctrl);
		// Tells the listener which mixer bus to follow, as the meters otherwise share the same
		// setup.
		m._listener.set_index_mix_input(k);
		if (dsp_ptr != nullptr)
		{
			m._listener.set_dsp(*dsp_ptr);
		}
		m._ctrl.set_listener(&m._listener);
		group.push_back(m._ctrl);
	}
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		Meter<VuMeterBandListener>& m = _band_meter_arr [size_t(b)];
		skin.setup_vl_band_sp(m._ctrl, b);
		m._ctrl.set_rel_coord(pengui::Coord2D(VU_BAND_IN_CTRL_X, VuBiYArray [size_t(b)]));
		m._listener.set_ci(m._ctrl);
		m._listener.set_index_band(b);
		// The listener serves more than one kind of band level, so the input has to be chosen.
		m._listener.set_type(VuMeterBandListener::Type_INPUT);
		if (dsp_ptr != nullptr)
		{
			m._listener.set_dsp(*dsp_ptr);
		}
		m._ctrl.set_listener(&m._listener);
		group.push_back(m._ctrl);
	}
	return 0;
}

// Goes to the three knobs bound with pane_bind_mod; the filter type is bound plain and gets no
// call.
void GuiPaneOscGlobal::change_time_unit(mppi::TimeUnit const& unit)
{
	_vca._mgr.change_time_unit(unit);
	_cutoff._mgr.change_time_unit(unit);
	_reso._mgr.change_time_unit(unit);
}

void GuiPaneOscGlobal::change_freq_unit(mppi::FreqUnit const& unit)
{
	// The unit must be set before the refresh, or the display would be redrawn with the old one.
	_cutoff._listener.set_freq_unit(unit);
	_cutoff._listener.update_display();
}
