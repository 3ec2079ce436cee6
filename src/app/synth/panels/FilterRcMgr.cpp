/*
 * Copies one band's filter type to the same parameter of the other blocks. A mouse click message
 * arms or disarms the manager; arming copies at once, and later value changes copy again while it
 * stays armed. The copies are made as user changes on the mirrored controls, which can lead back
 * into this object, so _busy_flag bars re-entry.
 */
#include "synth/panels/FilterRcMgr.h"

#include "synth/panels/FilterTypeListener.h"

#include "jx_lib/FilterType.h"
#include "jx_lib/FilterTypeCtrl.h"
#include "mppi/editor/MetaControlList.h"
#include "pengui/ControlInterface.h"
#include "pengui/MouseClick.h"

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
int FilterRcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::find_ind_mirror_arr(int* out_ptr) const
{
	if (_listener_ptr == nullptr)
	{
		return 0;
	}
	int const rel = _listener_ptr->get_param_index() - FIRST;
	// A negative rel has to leave before the division, which truncates toward zero and would put
	// -5 into block 0.
	if (rel < 0 || rel >= BLOCK_LEN * NBR_BLOCKS)
	{
		return 0;
	}
	// For <652, 141, 4>, index 807 gives rel 155 and block 1, and the output is 666, 948 and 1089.
	int const block = rel / BLOCK_LEN;
	int nbr = 0;
	for (int j = 0; j < NBR_BLOCKS; ++j)
	{
		if (j != block)
		{
			out_ptr [nbr] = FIRST + TYPE_OFFSET + BLOCK_LEN * j;
			++nbr;
		}
	}
	return nbr;
}

// The switch's own value is no type: the band's control holds the type the
// switch made.
template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void FilterRcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::misc_change_num_val(double /*val*/, int priority)
{
	if (_busy_flag || !_armed_flag)
	{
		return;
	}
	mirror(priority);
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void FilterRcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::misc_spy_message_pre(pengui::MessageInterface const& msg)
{
	auto const* click_ptr = dynamic_cast<pengui::MouseClick const*>(&msg);
	if (click_ptr == nullptr)
	{
		return;
	}
	// Each click message sets the flag anew, so one with any other state ends the mirroring.
	_armed_flag = (click_ptr->get_state() == pengui::MouseMessage::MouseState_RIGHT);
	if (_armed_flag && !_busy_flag)
	{
		// This message carries no priority of its own, so a fixed 1 is passed.
		mirror(1);
	}
}

template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
void FilterRcMgr<FIRST, BLOCK_LEN, NBR_BLOCKS>::mirror(int priority)
{
	auto* const ctrl_ptr = (_listener_ptr != nullptr)
		? dynamic_cast<jx_lib::FilterTypeCtrl*>(_listener_ptr->use_ci()) : nullptr;
	mppi::MetaControlList* const mcl_ptr = (_listener_ptr != nullptr) ? _listener_ptr->use_meta_list() : nullptr;
	if (ctrl_ptr == nullptr || mcl_ptr == nullptr)
	{
		return;
	}
	int ind_arr [NBR_MIRRORS] = {};
	int const nbr = find_ind_mirror_arr(ind_arr);
	// The type the control shows: its value is still the old one while the
	// control reports a change.
	double const val = double(ctrl_ptr->get_type()) / (jx_lib::FilterType_NBR_ELT - 1);
	// Clears the flag however the function is left, even by an exception from set_val_user; a flag
	// left set would stop the mirroring for good.
	struct Busy
	{
		explicit Busy(bool& flag) : _flag(flag) { _flag = true; }
		~Busy() { _flag = false; }
		bool& _flag;
	} const busy(_busy_flag);
	for (int j = 0; j < nbr; ++j)
	{
		// An index past the editor's list is skipped, and the remaining blocks still get the type.
		if (size_t(ind_arr [j]) >= mcl_ptr->size())
		{
			continue;
		}
		if (pengui::ControlInterface* const mirror_ptr = (*mcl_ptr) [size_t(ind_arr [j])].use_control())
		{
			mirror_ptr->set_val_user(val, priority);
		}
	}
}

// The member functions are defined in this source file, so another set of template arguments needs
// its own instantiation here.
template class FilterRcMgr<652, 141, 4>;
