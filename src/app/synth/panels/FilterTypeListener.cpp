/*
 * Turns a band's normalized filter type into the dimming of its resonance and fatness knobs, and
 * shows automated and user-made values on the filter-type control. change_num_val decides the
 * dimming, while the automation and user variants set the control. In all three the base class
 * works first, and the value it returns is the one used.
 */
#include "synth/panels/FilterTypeListener.h"

#include "synth/panels/GuiBandCtrlMgr.h"

#include "basic/round_int.h"
#include "jx_lib/FilterType.h"
#include "jx_lib/FilterTypeCtrl.h"

#include <cmath>

namespace
{

// The numbers are type positions as conv_val_to_type yields them, so they depend on the order of
// jx_lib::FilterType.
bool has_no_res(int type)
{
	return type == 3 || type == 10 || type == 29;
}

bool has_no_fat(int type)
{
	return type == 24 || type == 25;
}

}  // namespace

// Belongs before the first value: a state found without a manager is stored as if already sent,
// and init does not send it again.
void FilterTypeListener::init(jx_lib::FilterTypeCtrl& ctrl, GuiBandCtrlMgr& mgr)
{
	_ctrl_ptr = &ctrl;
	_mgr_ptr = &mgr;
}

double FilterTypeListener::change_num_val(double val, int priority)
{
	val = mppi::MainParamCtrlListener::change_num_val(val, priority);
	update_pot(val);
	return val;
}

double FilterTypeListener::change_num_val_auto(double val, int priority)
{
	val = mppi::MainParamCtrlListener::change_num_val_auto(val, priority);
	show_on_ctrl(val);
	return val;
}

double FilterTypeListener::change_num_val_user(double val, int priority)
{
	val = mppi::MainParamCtrlListener::change_num_val_user(val, priority);
	show_on_ctrl(val);
	return val;
}

int FilterTypeListener::conv_val_to_type(double val)
{
	// With 30 types, 0.35 becomes 10.15 and so type 10, one of those without resonance.
	return basic::round_int(val * (jx_lib::FilterType_NBR_ELT - 1));
}

// A value that is no type (NaN) dims nothing anew.
void FilterTypeListener::update_pot(double val)
{
	// Converting NaN to an integer has no defined result, so it must not reach conv_val_to_type.
	if (std::isnan(val))
	{
		return;
	}
	int const type = conv_val_to_type(val);
	update_res_pot(type);
	update_fat_pot(type);
}

void FilterTypeListener::update_res_pot(int type)
{
	bool const flag = has_no_res(type);
	if (flag == _no_res_flag)
	{
		return;
	}
	_no_res_flag = flag;
	if (_mgr_ptr != nullptr)
	{
		_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_RES, flag);
	}
}

void FilterTypeListener::update_fat_pot(int type)
{
	bool const flag = has_no_fat(type);
	if (flag == _no_fat_flag)
	{
		return;
	}
	_no_fat_flag = flag;
	if (_mgr_ptr != nullptr)
	{
		_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset_FATNESS, flag);
	}
}

void FilterTypeListener::show_on_ctrl(double val)
{
	if (_ctrl_ptr != nullptr)
	{
		_ctrl_ptr->set_val(float(val));
	}
}
