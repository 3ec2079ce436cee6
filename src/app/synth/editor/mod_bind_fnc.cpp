/*
 * Supplies the steps that the header's binding templates run for each LFO or envelope setting:
 * boxes are made, styled by the caller and handed to the panel, then a control follows with the
 * listener chosen here by type. Boxes, controls and listeners travel in shared pointers, while the
 * control group is passed by bare address. The notch tables have static storage, so the pointers
 * given to the time listeners stay valid.
 */
#include "synth/editor/mod_bind_fnc.h"

#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamTbListener.h"
#include "mppi/editor/TimeNListenerAdsrTime.h"
#include "mppi/editor/TimeNListenerLfoPer.h"
#include "pengui/CtrlGroupItem.h"

namespace mod_bind_fnc
{

// Ascending, with one operand of each fraction a double: 1 / 64 in integers would give 0.
double const _lfo_per_notch_list [LFO_PER_NOTCH_LEN] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
	2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

// 1/92, not 1/96: the stored table's own value.
double const _adsr_time_notch_list [ADSR_TIME_NOTCH_LEN] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64,
	1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
	2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

ModBoxes make_boxes()
{
	return ModBoxes {
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox),
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox),
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox)
	};
}

// One group serves the control and its three boxes, and each call makes a new value listener, so
// no two settings share one.
void hand_over_boxes(mppi::ModPanelMgrBase& panel, int type, pengui::CtrlGroupItem& group, ModBoxes const& boxes)
{
	panel.set_ctrl_cgi_ptr(type, &group);
	panel.set_tb_name_cgi_ptr(type, &group);
	panel.set_tb_val_cgi_ptr(type, &group);
	panel.set_tb_unit_cgi_ptr(type, &group);
	panel.set_tb_name(type, boxes._name_sptr);
	panel.set_tb_val(type, boxes._val_sptr);
	panel.set_tb_unit(type, boxes._unit_sptr);
	panel.set_tb_val_listener(type, basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamTbListener));
}

void hand_over_ctrl(JxvGuiHostInterface& gui, mppi::ModPanelMgrBase& panel, int type, int index,
                    basic::SharedPtr<pengui::ControlInterface> const& ctrl_sptr,
                    basic::SharedPtr<mppi::NumParamListenerBase> const& listener_sptr)
{
	panel.set_ctrl(type, ctrl_sptr);
	panel.set_ctrl_listener(type, listener_sptr);
	mppi::MetaControlList& mcl = gui.use_mcl();
	// The panel already holds the control and listener here, whatever the index. In a list of 10,
	// index 9 connects, while 10 and -1 do not.
	if (index >= 0 && size_t(index) < mcl.size())
	{
		mcl [size_t(index)].connect(*ctrl_sptr, *listener_sptr);
	}
}

basic::SharedPtr<mppi::NumParamListenerBase> make_lfo_listener(int type)
{
	// Only the period snaps to beat notches; the other LFO settings, the waveform switch included,
	// take the plain listener.
	if (type == mppi::LfoParamMgr::ParamType_PER)
	{
		return basic::SharedPtr<mppi::NumParamListenerBase>(
			new mppi::TimeNListenerLfoPer(_lfo_per_notch_list, LFO_PER_NOTCH_LEN));
	}
	return basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamCtrlListener);
}

basic::SharedPtr<mppi::NumParamListenerBase> make_adsr_listener(int type)
{
	using P = mppi::AdsrParamMgr;
	// The four durations share the beat table; amount, sustain level and velocity are not times
	// and fall through to the plain listener.
	if (type == P::ParamType_ATK || type == P::ParamType_DCY || type == P::ParamType_SUS_TIME
	    || type == P::ParamType_RLS)
	{
		return basic::SharedPtr<mppi::NumParamListenerBase>(
			new mppi::TimeNListenerAdsrTime(_adsr_time_notch_list, ADSR_TIME_NOTCH_LEN));
	}
	return basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamCtrlListener);
}

void log_unbound(char const* what_0, int index)
{
	BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "JxvGuiHostInterface: %1% of parameter %2% unbound, no modulation area", what_0,
	         index);
}

}  // namespace mod_bind_fnc
