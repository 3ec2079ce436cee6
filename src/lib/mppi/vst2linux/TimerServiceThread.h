#pragma once

#include "mppi/vst2linux/TimerService.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace mppi
{

// Fires on a thread of its own. The callback catches its own exceptions: one
// that escapes is logged and the timer keeps running.
//
// The thread sleeps on a kernel timer, so a defer moves its wake-up without
// waking it: the host's idle calls keep it asleep for as long as they come.
class TimerServiceThread : public TimerService
{
public:
	TimerServiceThread();
	~TimerServiceThread() override;

protected:
	void do_start(double period_s, Callback callback) override;
	void do_stop() override;
	bool do_is_running() const override;
	void do_set_period(double period_s) override;
	void do_defer(double delay_s) override;

private:
	using Clock = std::chrono::steady_clock;

	void run();
	void wake_locked();
	void drain_wake_locked();
	void arm_locked(Clock::time_point due);
	void wait_unlocked() const;

	Callback _callback;
	std::thread _thread;
	mutable std::mutex _mutex;
	// The kernel timer the thread waits on, and the event that wakes it for
	// a new period or the stop.
	int _timer_fd = -1;
	int _wake_fd = -1;
	bool _wake_flag = false;
	bool _waiting_flag = false;
	bool _stop_flag = false;
	Clock::duration _period {};
	Clock::time_point _not_before {};
	Clock::time_point _due {};
};

}  // namespace mppi
