/*
 * Turns text typed into a value box into a knob move. The parameter is reached through the knob's
 * listener, found by way of the shared record, so this listener's own binding is not used.
 */
#include "mppi/varnix/VarnixListenerTb.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/VarnixParamMgr.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

namespace mppi
{

void VarnixListenerTb::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_TEXT_ENTERED)
	{
		take_text();
	}
}

void VarnixListenerTb::take_text()
{
	auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	VarnixParamMgr* const mgr_ptr = use_param_mgr();
	VarnixListenerBase* const knob_l_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_ctrl_listener_ptr() : nullptr;
	if (tb_ptr == nullptr || knob_l_ptr == nullptr || knob_l_ptr->get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = knob_l_ptr->use_param();
	bool ok = false;
	double const plain = param.scan_val(tb_ptr->get_text(), ok);
	pengui::ControlInterface* const knob_ptr = knob_l_ptr->use_ci();
	// Readable text with no knob to move also ends in the other branch, which puts the current
	// value back.
	if (ok && knob_ptr != nullptr)
	{
		// Plain value to normalized value to knob position, since the knob's scale may differ from
		// the parameter's.
		double const pos = knob_l_ptr->convert_norm_val_to_ctrl_pos(double(param.normalize_val(plain)));
		knob_ptr->stop_user_action();
		knob_ptr->set_val_user(pos, 200);
	}
	else
	{
		char txt[TXT_LEN];
		param.print_val(txt, TXT_LEN);
		tb_ptr->set_text(txt);
	}
}

}  // namespace mppi
