/*
 * Turns the incoming value into a curve number and shows that curve's picture by setting layer
 * opacities, returning the value untouched.
 */
#include "synth/panels/MPCCurveCtrlListener.h"

#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/editor/MCParamMgr.h"
#include "pengui/PicLayer.h"

double MPCCurveCtrlListener::change_num_val(double val, int /*priority*/)
{
	mppi::MCParamMgr* const mgr_ptr = use_param_mgr();
	// The cast gives null for a display control of another kind, and nothing is drawn then.
	auto* const pic_ptr = (mgr_ptr != nullptr) ? dynamic_cast<pengui::PicLayer*>(mgr_ptr->use_disp_ctrl()) : nullptr;
	if (pic_ptr != nullptr)
	{
		update_pic_array(*pic_ptr, mpc_round_plain(*this, val, 0));
	}
	return val;
}

void MPCCurveCtrlListener::update_pic_array(pengui::PicLayer& pic, int curve)
{
	for (int i = 0; i < pic.get_nbr_pic(); ++i)
	{
		pic.set_alpha(i, (i == curve) ? 1.0f : 0.0f);
	}
	pic.invalidate_all();
}
