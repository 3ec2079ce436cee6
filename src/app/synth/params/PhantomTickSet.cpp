#include "synth/params/PhantomTickSet.h"

#include "synth/params/ParamPhantomBase.h"

#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>
#include <bit>

bool PhantomTickSet::add(ParamPhantomBase& phantom)
{
	const auto end = _member_arr.begin() + _nbr_phantoms;
	const auto is_it = [&phantom] (Member const& m) { return m._phantom_ptr == &phantom; };
	if (_nbr_phantoms >= MAX_NBR_PHANTOMS || std::find_if(_member_arr.begin(), end, is_it) != end)
	{
		return false;
	}
	_member_arr[size_t(_nbr_phantoms)]._phantom_ptr = &phantom;
	++_nbr_phantoms;
	phantom.set_wake(&_wake, &_woken_mask, uint32_t(1) << (_nbr_phantoms - 1));
	return true;
}

// The busy copies, those whose master changed and those that woke. A copy
// at rest that did not wake would do nothing in its tick.
uint32_t PhantomTickSet::collect_todo()
{
	const bool woken_flag = _wake.take();
	if (_sum_ptr != nullptr)
	{
		const unsigned int sum = *_sum_ptr;
		if (sum == _seen_sum && ! woken_flag)
		{
			return _busy_mask;
		}
		_seen_sum = sum;
	}
	uint32_t todo = _busy_mask;
	if (woken_flag)
	{
		const uint32_t all = (uint32_t(1) << _nbr_phantoms) - 1;
		const uint32_t woken = _woken_mask.exchange(0, std::memory_order_relaxed) & all;
		// A copy may have a new master.
		for (uint32_t w = woken; w != 0; w &= w - 1)
		{
			Member& m = _member_arr[size_t(std::countr_zero(w))];
			m._master_ptr = m._phantom_ptr->get_master_param_ptr();
		}
		todo |= woken;
	}
	for (int i = 0; i < _nbr_phantoms; ++i)
	{
		Member const& m = _member_arr[size_t(i)];
		if (m._master_ptr != nullptr && m._master_ptr->get_change_count() != m._seen_cnt)
		{
			todo |= uint32_t(1) << i;
		}
	}
	return todo;
}

void PhantomTickSet::tick_busy(long nbr_spl)
{
	uint32_t todo = collect_todo();
	uint32_t busy = 0;
	while (todo != 0)
	{
		const int i = std::countr_zero(todo);
		todo &= todo - 1;
		// Read before the tick: a change written meanwhile is seen at the next one.
		Member& m = _member_arr[size_t(i)];
		if (m._master_ptr != nullptr)
		{
			m._seen_cnt = m._master_ptr->get_change_count();
		}
		// No look first: most members here move, and a tick of one at rest
		// does nothing.
		if (m._phantom_ptr->tick_moving_busy(nbr_spl))
		{
			busy |= uint32_t(1) << i;
		}
	}
	_busy_mask = uint16_t(busy);
}
