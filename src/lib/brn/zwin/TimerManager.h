#pragma once

#include "brn/util/Delegate.h"

#include <map>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace brn::zwin
{

class Event;

// The frame timers of one view, ticked by the view's GUI timer with the view's
// event. Timers installed or removed by a handler take effect after the tick,
// installs before removals. GUI thread only.
class TimerManager
{
public:
	class Info
	{
	public:
		double _install_time = 0;
		// Negative for a regular timer.
		double _delay = -1;
	};

	TimerManager() = default;
	TimerManager(TimerManager const& other) = delete;
	TimerManager& operator=(TimerManager const& other) = delete;
	virtual ~TimerManager() = default;

	// Handlers are called with the event (a member taking Event&).
	void install_regular_timer(util::Delegate const& d, double install_time);
	// Fires once, on the first tick later than install_time + delay.
	void install_one_shot_timer(util::Delegate const& d, double delay, double install_time);
	void remove_timer(util::Delegate const& d);
	void remove_timers(void* receiver_ptr);
	void tick(Event& event);

	bool has_timer(util::Delegate const& d) const { return _timer_map.count(d) != 0; }
	size_t get_nbr_timers() const { return _timer_map.size(); }

private:
	void install(util::Delegate const& d, Info const& info);

	bool _ticking_flag = false;
	std::map<util::Delegate, Info> _timer_map;
	std::vector<std::pair<util::Delegate, Info>> _pending_install_arr;
	std::set<util::Delegate> _pending_remove_set;
};

}  // namespace brn::zwin
