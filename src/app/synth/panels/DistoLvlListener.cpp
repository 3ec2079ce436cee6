/*
 * Follows a band's distortion level and, when it crosses OFF_LEVEL, has the control manager dim or
 * restore the type and density knobs.
 */
#include "synth/panels/DistoLvlListener.h"

#include "synth/panels/GuiBandCtrlMgr.h"

#include <cmath>

double DistoLvlListener::change_num_val(double val, int priority)
{
	val = mppi::MainParamCtrlListener::change_num_val(val, priority);
	// The comparison below is false for NaN, which would otherwise count as distortion on.
	if (std::isnan(val))
	{
		return val;
	}
	bool const off_flag = (val <= OFF_LEVEL);
	if (off_flag != _disto_off_flag)
	{
		_disto_off_flag = off_flag;
		if (_mgr_ptr != nullptr)
		{
			_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_DIST_TYPE, off_flag);
			_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_DIST_DENS, off_flag);
		}
	}
	return val;
}
