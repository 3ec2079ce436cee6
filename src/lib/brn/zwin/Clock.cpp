/*
 * Keeps listeners in sets by priority and calls them in ascending order, for init and for each
 * tick. During a pass add and remove only record the request, so the sets being walked stay
 * intact. tick carries out recorded requests before and after its pass; those made during init
 * wait for the next process_actions.
 */
#include "brn/zwin/Clock.h"

#include "brn/zwin/ClockListener.h"

#include <algorithm>

namespace brn::zwin
{

void Clock::add(ClockListener& listener, int priority)
{
	if (_notifying_flag)
	{
		_pending_add_arr.emplace_back(priority, &listener);
		return;
	}
	// A listener that joins after the init pass gets its init call here, with the latest time.
	if (_init_flag)
	{
		listener.init(_time);
	}
	_listener_map[priority].insert(&listener);
}

void Clock::remove(ClockListener& listener)
{
	if (_notifying_flag)
	{
		_latent_remove_arr.push_back(&listener);
		return;
	}
	for (auto& [priority, listener_set] : _listener_map)
	{
		if (listener_set.erase(&listener) != 0)
		{
			return;
		}
	}
}

void Clock::init(double time)
{
	_init_flag = true;
	_time = time;
	notify(false, time);
}

void Clock::tick(double time)
{
	process_actions();
	_time = time;
	notify(true, time);
	process_actions();
}

void Clock::notify(bool tick_flag, double time)
{
	_notifying_flag = true;
	// Sets do not change while notifying: additions and removals are recorded.
	for (auto const& [priority, listener_set] : _listener_map)
	{
		for (ClockListener* listener_ptr : listener_set)
		{
			// Takes effect at once for a listener removed earlier in this pass, although it is
			// still in its set.
			if (is_in_latent_removal_state(listener_ptr))
			{
				continue;
			}
			if (tick_flag)
			{
				listener_ptr->tick(time);
			}
			else
			{
				listener_ptr->init(time);
			}
		}
	}
	_notifying_flag = false;
}

void Clock::process_actions()
{
	std::vector<std::pair<int, ClockListener*>> add_arr;
	add_arr.swap(_pending_add_arr);
	for (auto const& [priority, listener_ptr] : add_arr)
	{
		add(*listener_ptr, priority);
	}
	// Removals follow additions, so a listener both added and removed during one pass ends up
	// removed.
	std::vector<ClockListener*> remove_arr;
	remove_arr.swap(_latent_remove_arr);
	for (ClockListener* listener_ptr : remove_arr)
	{
		remove(*listener_ptr);
	}
}

bool Clock::is_in_latent_removal_state(ClockListener* listener_ptr) const
{
	return std::find(_latent_remove_arr.begin(), _latent_remove_arr.end(), listener_ptr) != _latent_remove_arr.end();
}

}  // namespace brn::zwin
