/*
 * Handles the end of typing in a slot's display box: the slot manager leads to the control's
 * listener, and apply_typed_val() gets the box together with that listener.
 */
#include "mppi/editor/MCParamTbListener.h"

#include "mppi/editor/MCParamMgr.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

void MCParamTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != EVENT_TEXT_FINISHED)
	{
		return;
	}
	auto* tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	MCParamMgr* const mgr_ptr = use_param_mgr();
	MCListenerBase* const ctrl_listener_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_ctrl_listener_ptr() : nullptr;
	if (tb_ptr != nullptr && ctrl_listener_ptr != nullptr)
	{
		apply_typed_val(*tb_ptr, *ctrl_listener_ptr);
	}
}

}  // namespace mppi
