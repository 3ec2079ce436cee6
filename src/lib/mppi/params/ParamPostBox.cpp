/*
 * Keeps the newest value and priority of each parameter in atomic slots, with flags telling the
 * collector what to read.
 */
#include "mppi/params/ParamPostBox.h"

namespace mppi
{

ParamPostBox::ParamPostBox(int nbr_param)
:	_nbr_param(nbr_param > 0 ? nbr_param : 0)
,	_slot_arr(new Slot[_nbr_param > 0 ? size_t(_nbr_param) : 1])
{
}

void ParamPostBox::post(int index, float norm_val, int priority)
{
	if (!is_valid(index))
	{
		return;
	}
	Slot& slot = _slot_arr[index];
	slot._val.store(norm_val, std::memory_order_relaxed);
	slot._prio.store(priority, std::memory_order_relaxed);
	// Raised after both stores, with release, so a collector that sees it sees them too.
	slot._pending.store(true, std::memory_order_release);
	_any_flag.store(true, std::memory_order_release);
}

void ParamPostBox::overwrite(int index, float norm_val, int priority)
{
	if (!is_valid(index))
	{
		return;
	}
	Slot& slot = _slot_arr[index];
	slot._val.store(norm_val, std::memory_order_relaxed);
	// The pending flag is left alone: a waiting post is collected with this value, and nothing new
	// is queued.
	slot._prio.store(priority, std::memory_order_relaxed);
}

}  // namespace mppi
