#pragma once

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

#include <cmath>

namespace mppi
{

// Value boxes show plain values in the parameter's own printing.
constexpr long VAL_BOX_TXT_LEN = 128;

// The text box a value-box listener is attached to; null when it is none.
pengui::TextBox* find_val_box(pengui::EventListenerInterface const* listener_ptr);

// Prints the plain value of a normalized one (narrowed to float first, as
// the parameter stores it) into the box.
void show_norm_val(pengui::TextBox& tb, NormalizedParamInterface const& param, double norm_val);

// Prints the parameter's current plain value into the box.
void show_cur_val(pengui::TextBox& tb, NormalizedParamInterface const& param);

// A finished entry in a value box: the text is scanned with the parameter of
// ctrl_listener and its control moved there as a user change at priority
// 200, the road a drag takes. Text that does not scan (or scans to NaN) puts
// the current value back into the box and changes nothing. L is a bound
// control listener (ListenerBase or HPListenerBase).
template <class L>
void apply_typed_val(pengui::TextBox& tb, L& ctrl_listener)
{
	if (ctrl_listener.get_param_index() < 0)
	{
		return;
	}
	NormalizedParamInterface const& param = ctrl_listener.use_param();
	bool ok = false;
	const double val = param.scan_val(tb.get_text(), ok);
	pengui::ControlInterface* ctrl_ptr = ctrl_listener.use_ci();
	if (!ok || std::isnan(val) || ctrl_ptr == nullptr)
	{
		show_cur_val(tb, param);
		return;
	}
	const double pos = ctrl_listener.convert_norm_val_to_ctrl_pos(double(param.normalize_val(val)));
	ctrl_ptr->stop_user_action();
	ctrl_ptr->set_val_user(pos, 200);
}

}  // namespace mppi
