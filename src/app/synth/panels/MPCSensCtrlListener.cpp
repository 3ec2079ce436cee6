/*
 * Turns the knob's normalized value back into a plain one and prints it into the group's box,
 * returning the value unchanged.
 */
#include "synth/panels/MPCSensCtrlListener.h"

#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

#include <cmath>

double MPCSensCtrlListener::change_num_val(double val, int /*priority*/)
{
	pengui::TextBox* const tb_ptr = mpc_use_disp_tb(*this);
	// Without a box or a parameter, or for a NaN, the old text stays.
	if (tb_ptr != nullptr && get_param_index() >= 0 && !std::isnan(val))
	{
		mppi::NormalizedParamInterface const& param = use_param();
		char txt [128] = {};
		param.print_val(txt, sizeof(txt), param.denormalize_val(float(val)));
		tb_ptr->set_text(txt);
	}
	return val;
}
