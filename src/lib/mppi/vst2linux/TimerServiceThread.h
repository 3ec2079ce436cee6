#pragma once

#include "mppi/vst2linux/TimerService.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mppi
{

// Fires on a thread of its own. The callback catches its own exceptions: one
// that escapes is logged and the timer keeps running.
class TimerServiceThread : public TimerService
{
public:
	TimerServiceThread() = default;
	~TimerServiceThread() override;

protected:
	void do_start(double period_s, Callback callback) override;
	void do_stop() override;
	bool do_is_running() const override;
	void do_set_period(double period_s) override;

private:
	using Clock = std::chrono::steady_clock;

	void run();

	Callback _callback;
	std::thread _thread;
	mutable std::mutex _mutex;
	std::condition_variable _cond;
	bool _stop_flag = false;
	Clock::duration _period {};
};

}  // namespace mppi
