/*
 * Stores, compares and replays sets of connections. init fills a preset from a configured list or
 * from the manager's present state, and apply writes it back through the manager. _count stays
 * equal to the size of _entry_arr and within _capacity.
 */
#include "mppi/midi/MPCPreset.h"

#include "mppi/midi/MPCMgrInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

MPCPreset::MPCPreset(int capacity)
:	_capacity(std::max(capacity, 0))
{
}

MPCPreset::MPCPreset(MPCMgrInterface const& mgr)
:	MPCPreset(mgr.get_nbr_params())
{
	init(mgr);
}

MPCPreset::MPCPreset(MPCPreset const& other)
:	MPCPreset(other._capacity)
{
	*this = other;
}

MPCPreset& MPCPreset::operator=(MPCPreset const& other)
{
	if (this != &other)
	{
		_count = std::min(other._count, _capacity);
		_entry_arr.assign(other._entry_arr.begin(), other._entry_arr.begin() + _count);
	}
	return *this;
}

void MPCPreset::init(MPCPresetConf::ConfData conf)
{
	_count = 0;
	// The capacity is tested first, so a longer list is not read past it.
	while (_count < _capacity && conf.data[_count].param >= 0)
	{
		++_count;
	}
	_entry_arr.assign(conf.data, conf.data + _count);
}

void MPCPreset::init(MPCMgrInterface const& mgr)
{
	const int n = mgr.get_nbr_params();
	_count = std::min(mgr.get_nbr_connected_params(), _capacity);
	if (n < 1 || _count < 1)
	{
		_count = 0;
		_entry_arr.clear();
		return;
	}
	_entry_arr.resize(size_t(_count));
	int from = 0;
	int i = 0;
	int p = 0;
	// With n = 5 and parameters 1 and 4 connected, the search starts at 0, then at 2, and ends as
	// 5 > 5 fails, so it never starts at n.
	do
	{
		p = mgr.get_next_connected_param(from);
		if (p < 0)
		{
			break;
		}
		_entry_arr[size_t(i)] = MPCPresetEntry { p, mgr.get_param_src(p), mgr.get_param_curve(p), mgr.get_param_sens(p) };
		++i;
		from = p + 1;
	}
	while (n > p + 1 && _count > i);
	// Fewer than announced when the search ended early.
	_count = i;
	_entry_arr.resize(size_t(_count));
}

void MPCPreset::apply(MPCMgrInterface& mgr) const
{
	mgr.disconnect_all_params();
	for (int i = 0; i < _count; ++i)
	{
		MPCPresetEntry const& e = _entry_arr[size_t(i)];
		mgr.set_param_curve(e.param, e.curve);
		mgr.set_param_sens(e.param, e.sens);
		// The source goes last, so curve and sensitivity are already set when the connection is
		// made.
		mgr.set_param_src(e.param, e.src);
	}
}

bool MPCPreset::operator==(MPCPreset const& other) const
{
	if (_capacity != other._capacity || _count != other._count)
	{
		return false;
	}
	for (int i = 0; i < _count; ++i)
	{
		MPCPresetEntry const& a = _entry_arr[size_t(i)];
		MPCPresetEntry const& b = other._entry_arr[size_t(i)];
		// Compared by position, so entry order counts. The negated test makes a NaN sensitivity
		// unequal.
		if (a.param != b.param || a.curve != b.curve || a.src != b.src
		||  !(std::fabs(a.sens - b.sens) <= 1e-6))
		{
			return false;
		}
	}
	return true;
}

}  // namespace mppi
