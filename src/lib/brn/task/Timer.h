#pragma once

#include "brn/util/Delegate.h"

#include <cstdint>

namespace brn::task
{

class RunLoopBase;

// Calls its fire callback on the thread of the loop it is added to, after the
// period and, when periodic, again a period after each handling (latency
// accumulates; firings never overlap and are never bunched up). The owner
// removes it from its loop before destroying it.
class Timer
{
public:
	explicit Timer(char const* name);
	virtual ~Timer() = default;

	Timer(Timer const&) = delete;
	Timer& operator=(Timer const&) = delete;

	void set_periodic(double period_s);

	char const* get_name() const { return _name; }
	RunLoopBase* get_loop() const { return _loop_ptr; }
	bool is_periodic() const { return _periodic_flag != 0; }
	double get_period() const { return _period_s; }

	util::Delegate& use_fire_cb() { return _fire_cb; }

	// Called by the loop's add and remove: arm, cancel every pending alarm.
	void attach(RunLoopBase& loop);
	void detach(RunLoopBase& loop);
	// On the loop's thread.
	void receive_fire();

private:
	char const* _name;
	RunLoopBase* _loop_ptr = nullptr;
	int32_t _periodic_flag = 0;
	// Never set for a timer that is not periodic: it then fires once, at once.
	double _period_s = 0;
	util::Delegate _fire_cb;
};

}  // namespace brn::task
