/*
 * Passes a finished text entry on to the knob's listener, which it finds through the manager;
 * other event codes are ignored.
 */
#include "mppi/editor/ModParamTbListener.h"

#include "mppi/editor/ModParamMgr.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

void ModParamTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != EVENT_TEXT_FINISHED)
	{
		return;
	}
	// A failed cast gives null, so an event arriving before box or manager is set changes nothing.
	auto* tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	auto* mgr_ptr = dynamic_cast<ModParamMgr*>(use_mgr());
	NumParamListenerBase* knob_listener_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_ctrl_listener() : nullptr;
	if (tb_ptr != nullptr && knob_listener_ptr != nullptr)
	{
		apply_typed_val(*tb_ptr, *knob_listener_ptr);
	}
}

bool ModParamTbListener::do_accepts_mgr(NumParamMgrInterface2& mgr) const
{
	return dynamic_cast<ModParamMgr*>(&mgr) != nullptr;
}

}  // namespace mppi
