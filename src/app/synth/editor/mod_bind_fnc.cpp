#include "synth/editor/mod_bind_fnc.h"

#include "synth/editor/JXVarnixGui.h"

#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamTbListener.h"
#include "mppi/editor/TimeNListenerAdsrTime.h"
#include "mppi/editor/TimeNListenerLfoPer.h"
#include "pengui/CtrlGroupItem.h"

namespace mod_bind_fnc
{

ModBoxes make_boxes()
{
	return ModBoxes {
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox),
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox),
		basic::SharedPtr<pengui::TextBox>(new pengui::TextBox)
	};
}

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
	if (index >= 0 && size_t(index) < mcl.size())
	{
		mcl [size_t(index)].connect(*ctrl_sptr, *listener_sptr);
	}
}

basic::SharedPtr<mppi::NumParamListenerBase> make_lfo_listener(int type)
{
	if (type == mppi::LfoParamMgr::ParamType_PER)
	{
		return basic::SharedPtr<mppi::NumParamListenerBase>(
			new mppi::TimeNListenerLfoPer(JXVarnixGui::_lfo_per_notch_list, JXVarnixGui::LFO_PER_NOTCH_LEN));
	}
	return basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamCtrlListener);
}

basic::SharedPtr<mppi::NumParamListenerBase> make_adsr_listener(int type)
{
	using P = mppi::AdsrParamMgr;
	if (type == P::ParamType_ATK || type == P::ParamType_DCY || type == P::ParamType_SUS_TIME
	    || type == P::ParamType_RLS)
	{
		return basic::SharedPtr<mppi::NumParamListenerBase>(
			new mppi::TimeNListenerAdsrTime(JXVarnixGui::_adsr_time_notch_list, JXVarnixGui::ADSR_TIME_NOTCH_LEN));
	}
	return basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamCtrlListener);
}

void log_unbound(char const* what_0, int index)
{
	BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "JxvGuiHostInterface: %1% of parameter %2% unbound, no modulation area", what_0,
	         index);
}

}  // namespace mod_bind_fnc
