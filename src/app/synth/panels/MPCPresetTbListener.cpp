/*
 * When typing ends, scans the box's text to a plain value and hands it, normalized, to the preset
 * button's control, so both ways of choosing a preset share one path.
 */
#include "synth/panels/MPCPresetTbListener.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

void MPCPresetTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (code != EVENT_TEXT_FINISHED || tb_ptr == nullptr || get_param_index() < 0)
	{
		return;
	}
	mppi::NormalizedParamInterface const& param = use_param();
	bool ok = false;
	double const val = param.scan_val(tb_ptr->get_text(), ok);
	pengui::ControlInterface* const btn_ptr = (_ctrl_listener_ptr != nullptr) ? _ctrl_listener_ptr->use_ci() : nullptr;
	if (ok && btn_ptr != nullptr)
	{
		btn_ptr->set_val_user(double(param.normalize_val(val)), USER_PRIORITY);
	}
	else
	{
		// Also reached when the text scans but the button's listener is unset or has no control.
		char txt [128] = {};
		param.print_val(txt, sizeof(txt));
		tb_ptr->set_text(txt);
	}
}
