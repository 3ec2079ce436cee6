/*
 * Links a main parameter's control to its manager: a click selects the manager, and a move goes
 * through the base listener and then into the value box found through the manager's box listener.
 */
#include "mppi/editor/MainParamCtrlListener.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

MainParamMgrBase* MainParamCtrlListener::find_main_mgr() const
{
	auto* mgr_ptr = dynamic_cast<MainParamMgrBase*>(use_mgr());
	if (mgr_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MainParamCtrlListener: parameter %1% has no main manager",
		         get_param_index());
	}
	return mgr_ptr;
}

void MainParamCtrlListener::activate()
{
	if (use_mgr() != nullptr)
	{
		use_mgr()->select();
	}
}

double MainParamCtrlListener::change_num_val(double val, int priority)
{
	// The base's result replaces the request, so the box and the caller get the same value.
	val = NumParamListenerBase::change_num_val(val, priority);
	update_text(val);
	return val;
}

void MainParamCtrlListener::update_text(double val)
{
	MainParamMgrBase* mgr_ptr = find_main_mgr();
	// Without a parameter there is nothing to format the value with.
	if (mgr_ptr == nullptr || get_param_index() < 0)
	{
		return;
	}
	pengui::TextBox* tb_ptr = find_val_box(mgr_ptr->use_tb_val_listener());
	if (tb_ptr != nullptr)
	{
		show_norm_val(*tb_ptr, use_param(), val);
	}
}

bool MainParamCtrlListener::do_accepts_mgr(NumParamMgrInterface2& mgr) const
{
	return dynamic_cast<MainParamMgrBase*>(&mgr) != nullptr;
}

}  // namespace mppi
