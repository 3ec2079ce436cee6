/*
 * Turns a finished text entry into a move of the control whose listener the derived class
 * supplies; with no manager, text box or control listener, nothing happens.
 */
#include "mppi/editor/NumParamTbListener.h"

#include "mppi/editor/val_box_txt.h"

namespace mppi
{

void NumParamTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != EVENT_TEXT_FINISHED || use_num_param_mgr() == nullptr)
	{
		return;
	}
	auto* tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	ListenerBase* const ctrl_listener_ptr = do_find_ctrl_listener(*use_num_param_mgr());
	if (tb_ptr != nullptr && ctrl_listener_ptr != nullptr)
	{
		apply_typed_val(*tb_ptr, *ctrl_listener_ptr);
	}
}

}  // namespace mppi
