/*
 * Copies the LFO and envelope control values of the selected knob into two arrays, and later
 * writes them to whichever knob is selected at that moment. Both directions walk a panel by
 * parameter type, so a value lands on the control of the same type. The arrays outlive a change of
 * selection, so one copy can serve several pastes.
 */
#include "synth/editor/CopyPasteModulation.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "pengui/ControlInterface.h"
#include "synth/panels/JxvMainParamMgr.h"

namespace
{

constexpr int PASTE_PRIORITY = 200;

pengui::ControlInterface* find_sub_ctrl(mppi::ModPanelMgrBase const& panel, int type)
{
	mppi::NumParamListenerBase const* listener_ptr = panel.use_ctrl_listener(type);
	return (listener_ptr != nullptr) ? listener_ptr->use_ci() : nullptr;
}

// data_arr needs an entry for each of the panel's types. A type without a control is marked
// invalid, so that a later paste skips it instead of setting it to 0.
void copy_panel(mppi::ModPanelMgrBase const& panel, CopyPasteModulation::CopyData data_arr[])
{
	for (int type = 0; type < panel.get_nbr_types(); ++type)
	{
		pengui::ControlInterface const* ctrl_ptr = find_sub_ctrl(panel, type);
		data_arr[type]._valid_flag = (ctrl_ptr != nullptr);
		data_arr[type]._val = (ctrl_ptr != nullptr) ? float(ctrl_ptr->get_val()) : 0.f;
	}
}

void paste_panel(mppi::ModPanelMgrBase const& panel, CopyPasteModulation::CopyData const data_arr[])
{
	for (int type = 0; type < panel.get_nbr_types(); ++type)
	{
		pengui::ControlInterface* ctrl_ptr = find_sub_ctrl(panel, type);
		if (ctrl_ptr != nullptr && data_arr[type]._valid_flag)
		{
			ctrl_ptr->set_val_user(double(data_arr[type]._val), PASTE_PRIORITY);
		}
	}
}

}  // namespace

JxvMainParamMgr* CopyPasteModulation::find_knob() const
{
	// The cast also gives null when the current manager is of another class, which leaves callers
	// a single test.
	auto* knob_ptr = (_master_ptr != nullptr)
		? dynamic_cast<JxvMainParamMgr*>(_master_ptr->use_current_mgr_ptr())
		: nullptr;
	if (knob_ptr == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_INFO, "CopyPasteModulation: no knob selected");
	}
	return knob_ptr;
}

void CopyPasteModulation::copy()
{
	JxvMainParamMgr* const knob_ptr = find_knob();
	if (knob_ptr != nullptr)
	{
		copy_panel(knob_ptr->use_lfo_mgr(), _lfo_arr);
		copy_panel(knob_ptr->use_adsr_mgr(), _adsr_arr);
	}
}

void CopyPasteModulation::paste()
{
	JxvMainParamMgr* const knob_ptr = find_knob();
	if (knob_ptr != nullptr)
	{
		paste_panel(knob_ptr->use_lfo_mgr(), _lfo_arr);
		paste_panel(knob_ptr->use_adsr_mgr(), _adsr_arr);
	}
}
