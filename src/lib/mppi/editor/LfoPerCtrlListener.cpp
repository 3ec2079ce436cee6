/*
 * Prints the LFO period into its box and keeps the knob's notches in step with the time unit. The
 * constructor turns the beat table into normalised positions, which change_time_unit installs for
 * beats and removes for other units. The last unit and tempo are remembered, so repeating the same
 * settings does not interrupt the user.
 */
#include "mppi/editor/LfoPerCtrlListener.h"

#include "basic/str_fnc.h"
#include "mppi/editor/LfoPerTbListener.h"
#include "mppi/editor/NumParamMgrInterface.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/editor/val_box_txt.h"
#include "pengui/PotInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

LfoPerCtrlListener::LfoPerCtrlListener(const double table_ptr[], long len)
:	_len(std::max(len, 0L))
,	_table_ptr(table_ptr)
{
	build_notch_list();
}

void LfoPerCtrlListener::build_notch_list()
{
	_pos_arr.resize(size_t(_len));
	for (long i = 0; i < _len; ++i)
	{
		_pos_arr[size_t(i)] = beats_to_norm_pos(_table_ptr[i]);
	}
}

// A one-entry table divides 0 by 0: its single position is 1.
double LfoPerCtrlListener::beats_to_norm_pos(double beats) const
{
	if (_len < 1)
	{
		return 1.0;
	}
	// With a table from 0.25 to 4, one beat gives log(4) / log(16) = 0.5, the middle of the range.
	const double x = std::log(beats / _table_ptr[0]) / std::log(_table_ptr[_len - 1] / _table_ptr[0]);
	// A negative beat count also ends here and gives 1, whereas zero gives minus infinity, which
	// the clamp turns into 0.
	if (std::isnan(x))
	{
		return 1.0;
	}
	return std::clamp(x, 0.0, 1.0);
}

double LfoPerCtrlListener::change_num_val(double val, int /*priority*/)
{
	NumParamMgrInterface* const mgr_ptr = use_num_param_mgr();
	pengui::TextBox* const tb_ptr = (mgr_ptr != nullptr) ? find_val_box(mgr_ptr->use_lfo_per_tb_listener_ptr()) : nullptr;
	if (tb_ptr == nullptr || get_param_index() < 0)
	{
		return val;
	}
	NormalizedParamInterface const& param = use_param();
	char txt[VAL_BOX_TXT_LEN] = {};
	param.print_val(txt, VAL_BOX_TXT_LEN, param.denormalize_val(float(val)));
	char* end_ptr = txt;
	long remaining = VAL_BOX_TXT_LEN;
	// The space and the unit are each appended only if the jump to the end of the text returns
	// zero.
	if (!basic::str_jump_to_end(end_ptr, remaining) && _space_flag)
	{
		basic::strncpy_0(end_ptr, " ", remaining);
	}
	if (!basic::str_jump_to_end(end_ptr, remaining) && _unit_display_flag)
	{
		param.get_unit(end_ptr, remaining);
	}
	tb_ptr->set_text(txt);
	return val;
}

void LfoPerCtrlListener::change_time_unit(TimeUnit const& tu)
{
	const int unit = int(tu.get_unit());
	if (unit != _unit)
	{
		// Ends a gesture in progress before the notches and the displayed value change under it.
		stop_user_action();
		_unit = unit;
		auto* pot_ptr = dynamic_cast<pengui::PotInterface*>(use_ci());
		if (pot_ptr != nullptr)
		{
			if (unit == TimeUnit::UnitType_BEAT)
			{
				pot_ptr->set_notch_list(_pos_arr);
			}
			else
			{
				pot_ptr->remove_notch_list();
			}
		}
		update_display();
	}
	// A tempo that is not a number always differs.
	const double tempo = tu.get_tempo();
	if (tempo != _tempo)
	{
		// A period shown in beats reads the same at any tempo, so only other units need a redraw.
		if (_unit != TimeUnit::UnitType_BEAT)
		{
			stop_user_action();
			update_display();
		}
		_tempo = tempo;
	}
}

void LfoPerCtrlListener::stop_user_action()
{
	if (use_ci() != nullptr)
	{
		use_ci()->stop_user_action();
	}
}

}  // namespace mppi
