/*
 * Rounds a normalized value to its plain one, finds a slot's text box and opens a menu, each with
 * a quiet way out when a piece is absent: the fallback, null or no action.
 */
#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/hidden/HPListenerBase.h"
#include "mppi/editor/MCListenerBase.h"
#include "mppi/editor/MCParamMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/MenuList.h"
#include "pengui/MenuRequest.h"
#include "pengui/MenuStop.h"
#include "pengui/TextBox.h"

#include <cmath>

int mpc_round_plain(mppi::HPListenerBase const& listener, double norm, int fallback)
{
	// NaN is stopped here because converting it to int below would be undefined.
	if (listener.get_param_index() < 0 || std::isnan(norm))
	{
		return fallback;
	}
	// Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
	return int(std::floor(listener.use_param().denormalize_val(float(norm)) + 0.5));
}

pengui::TextBox* mpc_use_disp_tb(mppi::MCListenerBase const& listener)
{
	mppi::MCParamMgr* const mgr_ptr = listener.use_param_mgr();
	return (mgr_ptr != nullptr) ? dynamic_cast<pengui::TextBox*>(mgr_ptr->use_disp_ctrl()) : nullptr;
}

void mpc_popup(pengui::ControlInterface* ctrl_ptr, pengui::MenuList& list)
{
	if (ctrl_ptr == nullptr)
	{
		return;
	}
	pengui::MenuStop stop;
	ctrl_ptr->send_message(stop);
	pengui::MenuRequest req(list, pengui::Coord2D(0, 0));
	ctrl_ptr->send_message(req);
}
