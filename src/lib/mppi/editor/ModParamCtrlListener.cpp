#include "mppi/editor/ModParamCtrlListener.h"

#include "mppi/editor/ModParamMgr.h"
#include "mppi/editor/val_box_txt.h"

namespace mppi
{

void ModParamCtrlListener::activate()
{
	if (use_mgr() != nullptr)
	{
		use_mgr()->select();
	}
}

// The toolkit's misc manager is not told: the sub-parameter's value goes
// only to its box.
double ModParamCtrlListener::change_num_val(double nrm, int /*priority*/)
{
	auto* mgr_ptr = dynamic_cast<ModParamMgr*>(use_mgr());
	if (mgr_ptr == nullptr)
	{
		return nrm;
	}
	pengui::TextBox* tb_ptr = find_val_box(mgr_ptr->use_tb_val_listener());
	if (tb_ptr != nullptr && get_param_index() >= 0)
	{
		show_norm_val(*tb_ptr, use_param(), nrm);
	}
	mgr_ptr->check_param_highlight();
	return nrm;
}

bool ModParamCtrlListener::do_accepts_mgr(NumParamMgrInterface2& mgr) const
{
	return dynamic_cast<ModParamMgr*>(&mgr) != nullptr;
}

}  // namespace mppi
