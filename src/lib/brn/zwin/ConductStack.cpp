/*
 * Keeps saved entry counts over one flat array, so that a restore drops what was added since the
 * matching save by shrinking the array.
 */
#include "brn/zwin/ConductStack.h"

namespace brn::zwin
{

ConductStack::ConductStack()
{
	reset();
}

void ConductStack::save()
{
	PosFlag pos;
	pos._pos = static_cast<int32_t>(_entry_arr.size());
	pos._flag = _pos_flag_arr.back()._flag;
	_pos_flag_arr.push_back(pos);
}

void ConductStack::restore()
{
	// The bottom record made by reset has to stay, because save and invalidate read back() without
	// a check.
	if (_pos_flag_arr.size() <= 1)
	{
		return;
	}
	_entry_arr.resize(static_cast<size_t>(_pos_flag_arr.back()._pos));
	_pos_flag_arr.pop_back();
}

void ConductStack::reset()
{
	_entry_arr.clear();
	_pos_flag_arr.clear();
	_pos_flag_arr.push_back(PosFlag());
}

void ConductStack::invalidate()
{
	if (!_pos_flag_arr.back()._flag)
	{
		return;
	}
	for (TypeInfoPtr& entry : _entry_arr)
	{
		if (entry._conduct_ptr != nullptr && entry._conduct_ptr->is_position_dependent())
		{
			entry._conduct_ptr->invalidate();
		}
	}
}

}  // namespace brn::zwin
