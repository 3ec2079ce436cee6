/*
 * Keeps the shared controls and listeners of one slot, sends the slot's bound value out through
 * the command interface and forwards highlight checks to the parent group. The control listener
 * needs its parameter, and the master its command interface, before post_init() is called;
 * otherwise the call ends with a log line.
 */
#include "mppi/editor/MCParamMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/hidden/HPGuiCmdInterface.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/editor/MCGroupMgr.h"
#include "mppi/editor/MCListenerBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

namespace mppi
{

MCParamMgr::MCParamMgr() = default;
MCParamMgr::~MCParamMgr() = default;

void MCParamMgr::set_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	_ctrl_sptr = ctrl_sptr;
}

void MCParamMgr::set_disp_ctrl(basic::SharedPtr<pengui::ControlInterface> ctrl_sptr)
{
	_disp_ctrl_sptr = ctrl_sptr;
}

void MCParamMgr::set_ctrl_listener(basic::SharedPtr<MCListenerBase> listener_sptr)
{
	_ctrl_listener_sptr = listener_sptr;
}

void MCParamMgr::set_disp_listener(basic::SharedPtr<MCListenerBase> listener_sptr)
{
	_disp_listener_sptr = listener_sptr;
}

void MCParamMgr::post_init()
{
	MCListenerBase* const listener_ptr = _ctrl_listener_sptr.get();
	HPGuiCmdInterface* const cmd_ptr = (_master_ptr != nullptr) ? _master_ptr->use_cmd_ptr() : nullptr;
	// The listener is tested before its index, and a negative index means that use_param() has no
	// parameter to give.
	if (listener_ptr == nullptr || listener_ptr->get_param_index() < 0 || cmd_ptr == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "MCParamMgr: slot %1% is not bound", _index);
		return;
	}
	cmd_ptr->set_param(_index, listener_ptr->use_param().get_norm_val());
}

void MCParamMgr::check_param_highlight()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->check_param_highlight();
	}
}

}  // namespace mppi
