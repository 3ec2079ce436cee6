/*
 * Holds each parameter's gesture as one atomic slot that goes from 0 to OPENING, then to a ticket,
 * and back to 0. Opening claims the slot, tells the host, then confirms; closing collects the
 * confirmed tickets, sorts them and zeroes the slots it ends.
 */
#include "mppi/host/EditGestureSet.h"

#include <algorithm>

namespace mppi
{

void EditGestureSet::set_nbr_param(int nbr_param)
{
	const int nbr = std::max(nbr_param, 0);
	_ticket_arr = std::make_unique<std::atomic<uint64_t>[]>(size_t(nbr));
	for (int index = 0; index < nbr; ++index)
	{
		_ticket_arr[size_t(index)].store(0, std::memory_order_relaxed);
	}
	_nbr_param = nbr;
	_walk.clear();
	// Room for every parameter, so the closing walk does not allocate.
	_walk.reserve(size_t(nbr));
}

bool EditGestureSet::claim(int index)
{
	if (index < 0 || index >= _nbr_param)
	{
		return false;
	}
	std::atomic<uint64_t>& slot = _ticket_arr[size_t(index)];
	uint64_t expected = 0;
	return slot.load(std::memory_order_acquire) == 0
	       && slot.compare_exchange_strong(expected, OPENING, std::memory_order_acq_rel);
}

// Tickets are taken once the host knows of the gesture: they order the ends.
void EditGestureSet::confirm(int index)
{
	// The added 1 keeps tickets off 0, which means closed.
	const uint64_t ticket = _counter.fetch_add(1, std::memory_order_relaxed) + 1;
	_ticket_arr[size_t(index)].store(ticket, std::memory_order_release);
}

bool EditGestureSet::is_open(int index) const
{
	return index >= 0 && index < _nbr_param
	       && _ticket_arr[size_t(index)].load(std::memory_order_acquire) != 0;
}

void EditGestureSet::collect_open()
{
	_walk.clear();
	for (int index = 0; index < _nbr_param; ++index)
	{
		const uint64_t ticket = _ticket_arr[size_t(index)].load(std::memory_order_acquire);
		// A gesture still OPENING is left for a later walk, as its begin may not have reached the
		// host.
		if (ticket != 0 && ticket != OPENING)
		{
			_walk.emplace_back(ticket, index);
		}
	}
	// Pairs compare by ticket first: (3, 7) comes before (5, 2).
	std::sort(_walk.begin(), _walk.end());
}

}  // namespace mppi
