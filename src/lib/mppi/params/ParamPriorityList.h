#pragma once

#include "mppi/params/ParamPriority.h"

#include <vector>

namespace mppi
{

// One priority entry per parameter, by natural index. Callers pass valid
// indices and read the time themselves (sys::get_time_stamp).
// Priorities: 200 user gesture on a control, 125 learnt MIDI controller,
// 100 host automation, 50 knob gliding on its own, 1 display refresh.
class ParamPriorityList
{
public:
	enum Prio
	{
		Prio_DISPLAY = 1,
		Prio_GLIDE = 50,
		Prio_HOST = 100,
		Prio_MIDI = 125,
		Prio_USER = 200
	};

	ParamPriorityList() = default;
	virtual ~ParamPriorityList() = default;

	// New entries are fresh, surplus ones are dropped.
	void set_nbr_param(int n);
	int get_nbr_param() const { return int(_prio_list.size()); }
	bool is_free(int index, double now, int prio) const { return _prio_list[index].is_free(now, prio); }
	bool get(int index, double now, int prio) { return _prio_list[index].get(now, prio); }
	void release(int index, int prio) { _prio_list[index].release(prio); }
	void release_all();
	void set_ttl(double ttl);

private:
	std::vector<ParamPriority> _prio_list;
};

}  // namespace mppi
