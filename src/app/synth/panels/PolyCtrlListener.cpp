/*
 * Prints the value the base class returns rather than the one it was given, so the box agrees with
 * the result of the base's handling.
 */
#include "synth/panels/PolyCtrlListener.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

#include <cmath>

double PolyCtrlListener::change_num_val(double val, int priority)
{
	double const ret = HPListenerBase::change_num_val(val, priority);
	update_text(ret);
	return ret;
}

void PolyCtrlListener::update_text(double val)
{
	// An unbound parameter is ruled out before use_param is called; NaN leaves the old text.
	if (_display_ptr == nullptr || get_param_index() < 0 || std::isnan(val))
	{
		return;
	}
	mppi::NormalizedParamInterface const& param = use_param();
	char txt_0 [TXT_LEN];
	param.print_val(txt_0, TXT_LEN, param.denormalize_val(float(val)));
	_display_ptr->set_text(txt_0);
}
