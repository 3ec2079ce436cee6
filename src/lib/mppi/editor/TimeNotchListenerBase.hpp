/*
 * Converts a table of beat values into knob positions once, at construction, and installs them as
 * notches whenever the unit becomes beats. A unit change also refreshes the display and the unit
 * box, while a tempo change refreshes the display only when times are not in beats.
 */
#pragma once

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/PotInterface.h"
#include "pengui/TextBox.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

// The length and table pointer are declared before the positions, so they are already set when the
// body calls beats_to_norm_pos. A negative length gives an empty list.
template <class LT, class NT>
TimeNotchListenerBase<LT, NT>::TimeNotchListenerBase(const double table_ptr[], long len)
:	_len(len), _table_ptr(table_ptr), _pos_arr(size_t(std::max(len, 0L)))
{
	for (long i = 0; i < _len; ++i)
	{
		_pos_arr[size_t(i)] = beats_to_norm_pos(_table_ptr[i]);
	}
}

template <class LT, class NT>
double TimeNotchListenerBase<LT, NT>::beats_to_norm_pos(double beats) const
{
	if (_len < 1)
	{
		return 0;
	}
	const double t0 = _table_ptr[0];
	const double tn = _table_ptr[_len - 1];
	double pos = 0;
	if (t0 > 0)
	{
		// Equal ratios take equal travel: in a table from 0.25 to 4 beats, 1 beat is log 4 / log
		// 16 = 0.5.
		pos = std::log(beats / t0) / std::log(tn / t0);
	}
	else
	{
		pos = double(NT::conv_d_to_n(beats));
	}
	// A table with one positive entry gives 0 / 0 for that entry. The clamp below would let the
	// NaN through, so it becomes 0 here.
	if (std::isnan(pos))
	{
		return 0;
	}
	return std::clamp(pos, 0.0, 1.0);
}

template <class LT, class NT>
void TimeNotchListenerBase<LT, NT>::do_change_time_unit(TimeUnit const& tu)
{
	const int unit = int(tu.get_unit());
	// The stored unit starts at -1, so the first real unit counts as a change and sets up the
	// notches.
	if (unit != _unit)
	{
		_unit = unit;
		pengui::ControlInterface* ctrl_ptr = this->use_ci();
		if (ctrl_ptr != nullptr)
		{
			// A drag under way is ended before the notches change beneath it.
			ctrl_ptr->stop_user_action();
			auto* pot_ptr = dynamic_cast<pengui::PotInterface*>(ctrl_ptr);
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
		}
		this->update_display();
		rewrite_unit_box();
	}
	const double tempo = tu.get_tempo();
	if (tempo != _tempo)
	{
		if (_unit != TimeUnit::UnitType_BEAT)
		{
			stop_and_refresh();
		}
		_tempo = tempo;
	}
}

template <class LT, class NT>
void TimeNotchListenerBase<LT, NT>::stop_and_refresh()
{
	pengui::ControlInterface* ctrl_ptr = this->use_ci();
	if (ctrl_ptr != nullptr)
	{
		ctrl_ptr->stop_user_action();
	}
	this->update_display();
}

template <class LT, class NT>
void TimeNotchListenerBase<LT, NT>::rewrite_unit_box()
{
	pengui::TextBox* tb_ptr = this->use_unit_text_box();
	if (tb_ptr == nullptr || this->get_param_index() < 0)
	{
		return;
	}
	char txt[128] = {};
	this->use_param().get_unit(txt, sizeof(txt));
	tb_ptr->set_text(txt);
}

}  // namespace mppi
