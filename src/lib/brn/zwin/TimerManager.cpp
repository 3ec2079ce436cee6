#include "brn/zwin/TimerManager.h"

#include "brn/zwin/Event.h"

namespace brn::zwin
{

void TimerManager::install_regular_timer(util::Delegate const& d, double install_time)
{
	Info info;
	info._install_time = install_time;
	info._delay = -1;
	install(d, info);
}

void TimerManager::install_one_shot_timer(util::Delegate const& d, double delay, double install_time)
{
	Info info;
	info._install_time = install_time;
	info._delay = delay;
	install(d, info);
}

void TimerManager::install(util::Delegate const& d, Info const& info)
{
	if (_ticking_flag)
	{
		_pending_install_arr.emplace_back(d, info);
	}
	else
	{
		_timer_map[d] = info;
	}
}

void TimerManager::remove_timer(util::Delegate const& d)
{
	if (_ticking_flag)
	{
		_pending_remove_set.insert(d);
	}
	else
	{
		_timer_map.erase(d);
	}
}

void TimerManager::remove_timers(void* receiver_ptr)
{
	std::vector<util::Delegate> match_arr;
	for (auto const& [d, info] : _timer_map)
	{
		if (d.get_receiver_ptr() == receiver_ptr)
		{
			match_arr.push_back(d);
		}
	}
	for (util::Delegate const& d : match_arr)
	{
		remove_timer(d);
	}
}

void TimerManager::tick(Event& event)
{
	_ticking_flag = true;
	// The map does not change while ticking: every change is recorded.
	for (auto const& [key, info] : _timer_map)
	{
		util::Delegate const d = key;
		if (info._delay >= 0)
		{
			if (event.get_time() > info._install_time + info._delay)
			{
				event.set_timer_time(info._install_time);
				d.signal(event);
				remove_timer(d);
			}
		}
		else
		{
			event.set_timer_time(info._install_time);
			d.signal(event);
		}
	}
	_ticking_flag = false;

	for (auto const& [d, info] : _pending_install_arr)
	{
		_timer_map[d] = info;
	}
	_pending_install_arr.clear();
	for (util::Delegate const& d : _pending_remove_set)
	{
		_timer_map.erase(d);
	}
	_pending_remove_set.clear();
}

}  // namespace brn::zwin
