#include "synth/params/PhantomTickSet.h"

#include "synth/params/ParamPhantomBase.h"

#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>
#include <bit>

bool PhantomTickSet::add(ParamPhantomBase& phantom)
{
	const auto end = _phantom_arr.begin() + _nbr_phantoms;
	if (_nbr_phantoms >= MAX_NBR_PHANTOMS || std::find(_phantom_arr.begin(), end, &phantom) != end)
	{
		return false;
	}
	_phantom_arr[size_t(_nbr_phantoms)] = &phantom;
	++_nbr_phantoms;
	phantom.set_wake(&_wake);
	return true;
}

// The busy copies, those whose master changed, or all of them after a wake.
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
	if (woken_flag)
	{
		for (int i = 0; i < _nbr_phantoms; ++i)
		{
			_master_arr[size_t(i)] = _phantom_arr[size_t(i)]->get_master_param_ptr();
		}
		return (_nbr_phantoms >= 32) ? ~uint32_t(0) : (uint32_t(1) << _nbr_phantoms) - 1;
	}
	uint32_t todo = _busy_mask;
	for (int i = 0; i < _nbr_phantoms; ++i)
	{
		mppi::NormalizedParamInterface const* master_ptr = _master_arr[size_t(i)];
		if (master_ptr != nullptr && master_ptr->get_change_count() != _seen_cnt_arr[size_t(i)])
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
		mppi::NormalizedParamInterface const* master_ptr = _master_arr[size_t(i)];
		if (master_ptr != nullptr)
		{
			const unsigned int cnt = master_ptr->get_change_count();
			if (cnt != _seen_cnt_arr[size_t(i)])
			{
				_seen_cnt_arr[size_t(i)] = cnt;
			}
		}
		ParamPhantomBase& phantom = *_phantom_arr[size_t(i)];
		phantom.tick(nbr_spl);
		if (! phantom.is_at_rest())
		{
			busy |= uint32_t(1) << i;
		}
	}
	_busy_mask = uint16_t(busy);
}
