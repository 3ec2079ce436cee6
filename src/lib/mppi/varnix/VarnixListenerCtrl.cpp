/*
 * Keeps a setting's knob and value box in step with its parameter. A knob change passes through
 * the default handler and is then printed, while update_display moves the knob to the parameter's
 * value.
 */
#include "mppi/varnix/VarnixListenerCtrl.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/VarnixParamMgr.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

namespace mppi
{

double VarnixListenerCtrl::change_num_val(double val, int priority)
{
	// The text shows the value the handler returns, which may differ from the one passed in.
	val = pengui::DefaultEventListener::change_num_val(val, priority);
	update_text(val);
	return val;
}

void VarnixListenerCtrl::release_num_val(int priority)
{
	VarnixListenerBase::release_num_val(priority);
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (ctrl_ptr != nullptr && ctrl_ptr->is_activated())
	{
		ctrl_ptr->deactivate();
		ctrl_ptr->refresh_display();
	}
}

void VarnixListenerCtrl::update_display()
{
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (ctrl_ptr != nullptr && get_param_index() >= 0)
	{
		ctrl_ptr->set_val_auto(double(use_param().get_norm_val()), 0);
	}
}

void VarnixListenerCtrl::update_text(double val)
{
	VarnixParamMgr* const mgr_ptr = use_param_mgr();
	pengui::TextBox* const tb_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_tb_val_ptr() : nullptr;
	// Without a box or a bound parameter there is nothing to print, and the box keeps its text.
	if (tb_ptr == nullptr || get_param_index() < 0)
	{
		return;
	}
	char txt[TXT_LEN];
	print_norm_val(txt, TXT_LEN, val);
	tb_ptr->set_text(txt);
}

}  // namespace mppi
