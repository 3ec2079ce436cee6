#pragma once

#include <functional>

namespace mppi
{

// A repeating timer for the adapter's main-thread work. Linux hosts give a
// plug-in no event loop: the adapter's timer runs on a thread of its own, or
// is fired by hand where calls must be deterministic (tests).
class TimerService
{
public:
	using Callback = std::function<void()>;

	TimerService() = default;
	virtual ~TimerService() = default;
	TimerService(TimerService const&) = delete;
	TimerService& operator=(TimerService const&) = delete;

	// The first call comes one period_s after the start, then one every
	// period_s. Starting a running timer restarts it.
	void start(double period_s, Callback callback) { do_start(period_s, std::move(callback)); }
	// Returns once no call runs and none will follow. Not from inside a call.
	void stop() { do_stop(); }
	bool is_running() const { return do_is_running(); }
	// Any thread but the audio thread, also from inside a call: the calls
	// come period_s apart from the last one on; a wait for a longer period
	// ends at once when the new one has passed already.
	void set_period(double period_s) { do_set_period(period_s); }
	// Any thread but the audio thread, also from inside a call: the next
	// call comes no sooner than delay_s from now, and a waiting timer sleeps
	// on without waking meanwhile. A later defer may push it further; a new
	// period drops it. The calls after it count from it.
	void defer(double delay_s) { do_defer(delay_s); }

protected:
	virtual void do_start(double period_s, Callback callback) = 0;
	virtual void do_stop() = 0;
	virtual bool do_is_running() const = 0;
	virtual void do_set_period(double period_s) = 0;
	virtual void do_defer(double delay_s) = 0;
};

}  // namespace mppi
