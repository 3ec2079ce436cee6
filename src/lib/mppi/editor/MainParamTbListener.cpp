/*
 * Handles the end of typing in a main parameter's value box: the manager leads to the control's
 * listener, and apply_typed_val() gets the box together with that listener.
 */
#include "mppi/editor/MainParamTbListener.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

typedef brn::zlog::Debugger Dbg;

void MainParamTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != EVENT_TEXT_FINISHED)
	{
		return;
	}
	auto* tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	auto* mgr_ptr = dynamic_cast<MainParamMgrBase*>(use_mgr());
	if (tb_ptr == nullptr || mgr_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MainParamTbListener: value box used before it was bound");
		return;
	}
	NumParamListenerBase* ctrl_listener_ptr = mgr_ptr->use_ctrl_listener();
	if (ctrl_listener_ptr != nullptr)
	{
		apply_typed_val(*tb_ptr, *ctrl_listener_ptr);
	}
}

// Accepts the same manager type that send_custom_event() casts to, so an accepted manager passes
// that cast.
bool MainParamTbListener::do_accepts_mgr(NumParamMgrInterface2& mgr) const
{
	return dynamic_cast<MainParamMgrBase*>(&mgr) != nullptr;
}

}  // namespace mppi
