/*
 * A click sets the mode flags, then either records starting values or copies the control's value
 * to the mirrors at once. Later changes of the control go through misc_change_num_val, which works
 * out the mirrors' indexes and moves each one found. Both steps rely on the order of
 * find_ind_mirror_arr: reference slot 0 is the control's, slot j + 1 that of mirror j.
 */
#pragma once

#include "synth/panels/RcMgr.h"

#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MetaControlList.h"
#include "pengui/ControlInterface.h"
#include "pengui/EventListenerInterface.h"
#include "pengui/MouseClick.h"

#include <algorithm>

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
int RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::find_ind_mirror_arr(int* out_ptr) const
{
	auto const* listener_ptr = dynamic_cast<mppi::ListenerBase const*>(get_def_list_ptr());
	if (listener_ptr == nullptr)
	{
		return 0;
	}
	int const rel = listener_ptr->get_param_index() - FIRST;
	// The negative test is needed before the division: -1 / 116 truncates to 0 and would pass for
	// block 0.
	if (rel < 0 || rel >= BLOCK_LEN * NBR_BLOCKS)
	{
		return 0;
	}
	int const block = rel / BLOCK_LEN;
	int const offset = rel - BLOCK_LEN * block;
	int nbr = 0;
	for (int j = 0; j < NBR_BLOCKS; ++j)
	{
		if (j != block)
		{
			// With FIRST 652 and blocks of 141, index 800 has rel 148, block 1 and offset 7; its
			// mirrors are 659, 941 and 1082.
			out_ptr [nbr] = FIRST + offset + BLOCK_LEN * j;
			++nbr;
		}
	}
	return nbr;
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
pengui::ControlInterface* RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::use_ctrl() const
{
	pengui::EventListenerInterface* const listener_ptr = get_def_list_ptr();
	return (listener_ptr != nullptr) ? listener_ptr->use_ci() : nullptr;
}

// The control bound to a host index, null when there is none.
template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
pengui::ControlInterface* RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::use_ctrl(int index) const
{
	auto const* listener_ptr = dynamic_cast<mppi::ListenerBase const*>(get_def_list_ptr());
	mppi::MetaControlList* const mcl_ptr = (listener_ptr != nullptr) ? listener_ptr->use_meta_list() : nullptr;
	if (mcl_ptr == nullptr || index < 0 || size_t(index) >= mcl_ptr->size())
	{
		return nullptr;
	}
	return (*mcl_ptr) [size_t(index)].use_control();
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::misc_change_num_val(double val, int priority)
{
	if (_busy_flag || !_armed_flag)
	{
		return;
	}
	std::array<int, NBR_BLOCKS> ind_arr {};
	int const nbr = find_ind_mirror_arr(ind_arr.data());
	_busy_flag = true;
	try
	{
		for (int j = 0; j < nbr; ++j)
		{
			pengui::ControlInterface* const mirror_ptr = use_ctrl(ind_arr [size_t(j)]);
			if (mirror_ptr == nullptr)
			{
				continue;
			}
			double m = _inverted_flag ? 1 - val : val;
			if (_relative_flag)
			{
				double const step = val - _ref_val_arr [0];
				// With references 0.5 and 0.2, a value of 0.6 puts the mirror at 0.3, or at 0.1
				// when inverted. Steps count from the click, so a mirror held at a limit regains
				// its distance when the control comes back.
				m = _ref_val_arr [size_t(j + 1)] + (_inverted_flag ? -step : step);
			}
			mirror_ptr->set_val_user(std::clamp(m, 0.0, 1.0), priority);
		}
	}
	catch (...)
	{
		// Left set, the flag would stop this manager from mirroring for good.
		_busy_flag = false;
		throw;
	}
	_busy_flag = false;
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::misc_spy_message_pre(pengui::MessageInterface const& msg)
{
	auto const* click_ptr = dynamic_cast<pengui::MouseClick const*>(&msg);
	if (click_ptr == nullptr)
	{
		return;
	}
	int const alt = click_ptr->get_alt_keys();
	// Each MouseClick rewrites all three flags, so one in any state but MouseState_RIGHT disarms
	// the manager.
	_armed_flag = (click_ptr->get_state() == pengui::MouseMessage::MouseState_RIGHT);
	_relative_flag = ((alt & pengui::MouseMessage::AltKeys_SHIFT) != 0);
	_inverted_flag = ((alt & pengui::MouseMessage::AltKeys_CTRL) != 0);
	pengui::ControlInterface* const ctrl_ptr = use_ctrl();
	if (ctrl_ptr == nullptr)
	{
		return;
	}
	if (_relative_flag)
	{
		record_ref_values();
	}
	else
	{
		// Brings the mirrors into line before the control moves; it returns at once when the click
		// did not arm.
		misc_change_num_val(ctrl_ptr->get_val(), 1);
	}
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void RcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::record_ref_values()
{
	_ref_val_arr.fill(-1.0);
	// The caller has already checked that the control exists.
	_ref_val_arr [0] = use_ctrl()->get_val();
	std::array<int, NBR_BLOCKS> ind_arr {};
	int const nbr = find_ind_mirror_arr(ind_arr.data());
	for (int j = 0; j < nbr; ++j)
	{
		if (pengui::ControlInterface const* const mirror_ptr = use_ctrl(ind_arr [size_t(j)]))
		{
			// A mirror without a control keeps -1 in its slot, so the later slots still match
			// their mirrors.
			_ref_val_arr [size_t(j + 1)] = mirror_ptr->get_val();
		}
	}
}
