/*
 * Selects the manager when the value control is activated, and echoes the control's changes as
 * text in the manager's value box.
 */
#include "mppi/editor/NumValListenerInterface.h"

#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/NumValTbListener.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

void NumValListenerInterface::activate()
{
	if (use_num_param_mgr() != nullptr)
	{
		use_num_param_mgr()->select();
	}
}

double NumValListenerInterface::change_num_val(double val, int priority)
{
	val = NumParamListener::change_num_val(val, priority);
	// The box gets the base's return value, not the argument, so text and caller agree on one
	// number.
	update_text(val);
	return val;
}

void NumValListenerInterface::update_text(double val)
{
	NumParamMgrInterface* const mgr_ptr = use_num_param_mgr();
	pengui::TextBox* const tb_ptr = (mgr_ptr != nullptr) ? find_val_box(mgr_ptr->use_num_val_tb_listener_ptr()) : nullptr;
	if (tb_ptr != nullptr && get_param_index() >= 0)
	{
		show_norm_val(*tb_ptr, use_param(), val);
	}
}

}  // namespace mppi
