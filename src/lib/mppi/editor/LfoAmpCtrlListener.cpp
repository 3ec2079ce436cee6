/*
 * Prints the knob's new amplitude into its box when a parameter is bound, and returns the value
 * unchanged.
 */
#include "mppi/editor/LfoAmpCtrlListener.h"

#include "mppi/editor/LfoAmpTbListener.h"
#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

double LfoAmpCtrlListener::change_num_val(double val, int /*priority*/)
{
	NumParamMgrInterface* const mgr_ptr = use_num_param_mgr();
	if (mgr_ptr == nullptr)
	{
		return val;
	}
	pengui::TextBox* const tb_ptr = find_val_box(mgr_ptr->use_lfo_amp_tb_listener_ptr());
	if (tb_ptr != nullptr && get_param_index() >= 0)
	{
		show_norm_val(*tb_ptr, use_param(), val);
	}
	// Runs even when no box was found, since the highlight must still follow.
	mgr_ptr->check_param_highlight();
	return val;
}

}  // namespace mppi
