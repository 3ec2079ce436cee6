/*
 * Ticks a group of parameters and leaves out those at rest. Bit i of each mask stands for
 * _param_arr[i]. The group shares one wake flag: once raised, it makes the next busy tick visit
 * every parameter instead of only those left busy.
 */
#include "synth/params/ParamTickSet.h"

#include "synth/params/FullJxvParamBase.h"

#include <algorithm>
#include <bit>

bool ParamTickSet::add(FullJxvParamBase& param)
{
	const auto end = _param_arr.begin() + _nbr_params;
	// A parameter added twice would be ticked twice per block.
	if (_nbr_params >= MAX_NBR_PARAMS || std::find(_param_arr.begin(), end, &param) != end)
	{
		return false;
	}
	_param_arr[size_t(_nbr_params)] = &param;
	++_nbr_params;
	param.set_wake(&_wake);
	_sum_stale_flag = true;
	return true;
}

unsigned int ParamTickSet::sum_change_counts()
{
	// A change made since the last tick still shows in the raised flag.
	if (_sum_stale_flag || _wake.is_raised())
	{
		unsigned int sum = 0;
		for (int i = 0; i < _nbr_params; ++i)
		{
			sum += _param_arr[size_t(i)]->use_param().get_change_count();
		}
		_change_sum = sum;
		_sum_stale_flag = false;
	}
	return _change_sum;
}

void ParamTickSet::tick_busy(long nbr_spl)
{
	const uint64_t moving = _busy_mask;
	uint64_t todo = moving;
	uint64_t untold = 0;
	if (_wake.take())
	{
		// Shifting by 64 is undefined, so a full mask is written directly; 3 parameters give 7.
		todo = (_nbr_params >= 64) ? ~uint64_t(0) : (uint64_t(1) << _nbr_params) - 1;
		_sum_stale_flag = true;
	}
	else
	{
		untold = _untold_mask;
		todo &= ~untold;
		for (uint64_t mask = untold; mask != 0; mask &= mask - 1)
		{
			_param_arr[size_t(std::countr_zero(mask))]->tick_lfo_untold(nbr_spl);
		}
	}
	// Untold parameters had only their LFO ticked and were not asked whether they rest, so they
	// stay busy until a wake.
	uint64_t busy = untold;
	while (todo != 0)
	{
		const int i = std::countr_zero(todo);
		todo &= todo - 1;
		FullJxvParamBase& param = *_param_arr[size_t(i)];
		if ((moving >> i) & 1)
		{
			param.tick_moving(nbr_spl);
		}
		else
		{
			param.tick(nbr_spl);
		}
		if (! param.is_at_rest())
		{
			busy |= uint64_t(1) << i;
		}
		if (param.is_lfo_untold())
		{
			untold |= uint64_t(1) << i;
		}
	}
	_busy_mask = busy;
	_untold_mask = untold;
}
