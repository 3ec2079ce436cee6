/*
 * Keeps a parameter's value box in step with its control. A value change first runs through the
 * base class, then the result is printed into the text box, which is reached through the main
 * manager and its value box listener.
 */
#include "mppi/MainParamCtrlListener.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/MainParamMgrBase.h"
#include "mppi/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

MainParamMgrBase* MainParamCtrlListener::find_main_mgr() const
{
	// The cast gives null both for a missing manager and for one of another type, and either case
	// is logged.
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
	// The base class's result replaces val, so the box shows what was accepted, not what was asked
	// for.
	val = NumParamListenerBase::change_num_val(val, priority);
	update_text(val);
	return val;
}

void MainParamCtrlListener::update_text(double val)
{
	MainParamMgrBase* mgr_ptr = find_main_mgr();
	// A negative index must be caught here, before use_param() is called below.
	if (mgr_ptr == nullptr || get_param_index() < 0)
	{
		return;
	}
	NumParamListenerBase* tb_listener_ptr = mgr_ptr->use_tb_val_listener();
	auto* tb_ptr = (tb_listener_ptr != nullptr)
		? dynamic_cast<pengui::TextBox*>(tb_listener_ptr->use_ci())
		: nullptr;
	if (tb_ptr == nullptr)
	{
		return;
	}
	NormalizedParamInterface const& param = use_param();
	char txt[128] = {};
	// val is normalized, while print_val takes the plain value.
	param.print_val(txt, sizeof(txt), param.denormalize_val(float(val)));
	tb_ptr->set_text(txt);
}

}  // namespace mppi
