/*
 * Reads the typed count with the knob's own parameter, then moves the knob, whose listener does
 * the rest. The box is rewritten here only when that route is not taken.
 */
#include "synth/panels/PolyTbListener.h"

#include "synth/panels/PolyCtrlListener.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

void PolyTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (code != EVENT_TEXT_ENTERED || _ctrl_listener_ptr == nullptr || tb_ptr == nullptr
	    || _ctrl_listener_ptr->get_param_index() < 0)
	{
		return;
	}
	mppi::NormalizedParamInterface& param = _ctrl_listener_ptr->use_param();
	bool ok = false;
	double const val = param.scan_val(tb_ptr->get_text(), ok);
	pengui::ControlInterface* const knob_ptr = _ctrl_listener_ptr->use_ci();
	if (ok && knob_ptr != nullptr)
	{
		// The typed value is normalized first, then converted to the knob's position, which the
		// listener may scale differently.
		double const pos = _ctrl_listener_ptr->convert_norm_val_to_ctrl_pos(double(param.normalize_val(val)));
		knob_ptr->stop_user_action();
		knob_ptr->set_val_user(pos, PRIORITY_IMPOSED);
		return;
	}
	// Also reached when the text was valid but the knob's listener has no control.
	char txt_0 [PolyCtrlListener::TXT_LEN];
	param.print_val(txt_0, PolyCtrlListener::TXT_LEN);
	tb_ptr->set_text(txt_0);
}
