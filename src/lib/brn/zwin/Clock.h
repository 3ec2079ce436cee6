#pragma once

#include "brn/util/SingletonBase.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace brn::zwin
{

class ClockListener;

// The video-rate clock: the video thread initialises it once and ticks it at
// each display refresh; listeners are served by ascending priority. Listeners
// added or removed while the clock notifies take effect after the pass. No
// lock: add and remove on the video thread, or while it does not tick.
class Clock : public util::SingletonBase<Clock>
{
public:
	Clock() = default;
	~Clock() override = default;

	void add(ClockListener& listener, int priority);
	void remove(ClockListener& listener);
	void init(double time);
	void tick(double time);
	void process_actions();
	bool is_in_latent_removal_state(ClockListener* listener_ptr) const;

	bool is_initialised() const { return _init_flag; }
	double get_time() const { return _time; }

private:
	typedef std::set<ClockListener*> ListenerSet;

	void notify(bool tick_flag, double time);

	std::map<int, ListenerSet> _listener_map;
	bool _init_flag = false;
	double _time = 0;
	bool _notifying_flag = false;
	std::vector<std::pair<int, ClockListener*>> _pending_add_arr;
	std::vector<ClockListener*> _latent_remove_arr;
};

}  // namespace brn::zwin
