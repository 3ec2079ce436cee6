/*
 * Prints each new LFO type into the manager's type box. Without a manager, box or bound parameter
 * nothing is printed, and the value is returned unchanged either way.
 */
#include "mppi/editor/LfoTypeCtrlListener.h"

#include "mppi/editor/LfoTypeTbListener.h"
#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

double LfoTypeCtrlListener::change_num_val(double val, int /*priority*/)
{
	NumParamMgrInterface* const mgr_ptr = use_num_param_mgr();
	pengui::TextBox* const tb_ptr = (mgr_ptr != nullptr) ? find_val_box(mgr_ptr->use_lfo_type_tb_listener_ptr()) : nullptr;
	if (tb_ptr != nullptr && get_param_index() >= 0)
	{
		show_norm_val(*tb_ptr, use_param(), val);
	}
	return val;
}

}  // namespace mppi
