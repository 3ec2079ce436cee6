/*
 * Turns text typed into a value box into a move of the parameter's control. The text is scanned to
 * a plain value, normalized, converted to a control position and set as a user change; text that
 * cannot be used is replaced by the parameter's printed value.
 */
#include "mppi/MainParamTbListener.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/MainParamMgrBase.h"
#include "mppi/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

#include <cmath>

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
	if (ctrl_listener_ptr == nullptr || ctrl_listener_ptr->get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = ctrl_listener_ptr->use_param();
	// Must start as false, since a scanner may leave it untouched on failure.
	bool ok = false;
	const double val = param.scan_val(tb_ptr->get_text(), ok);
	pengui::ControlInterface* ctrl_ptr = ctrl_listener_ptr->use_ci();
	// NaN needs its own test: std::clamp returns it unchanged, so a scanner's range limit does not
	// remove it.
	if (ok && !std::isnan(val) && ctrl_ptr != nullptr)
	{
		const double pos =
			ctrl_listener_ptr->convert_norm_val_to_ctrl_pos(double(param.normalize_val(val)));
		// Ends a user action still in progress before the typed value is set.
		ctrl_ptr->stop_user_action();
		ctrl_ptr->set_val_user(pos, 200);
		return;
	}
	char txt[128] = {};
	param.print_val(txt, sizeof(txt));
	tb_ptr->set_text(txt);
}

}  // namespace mppi
