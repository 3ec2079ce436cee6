#include "mppi/vst2linux/TimerServiceThread.h"

#include "mppi/vst2linux/call_guarded.h"

#include <chrono>

namespace mppi
{

TimerServiceThread::~TimerServiceThread()
{
	do_stop();
}

void TimerServiceThread::do_start(double period_s, Callback callback)
{
	do_stop();
	_callback = std::move(callback);
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_stop_flag = false;
	}
	_thread = std::thread([this, period_s] { run(period_s); });
}

void TimerServiceThread::do_stop()
{
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_stop_flag = true;
	}
	_cond.notify_all();
	if (_thread.joinable())
	{
		_thread.join();
	}
}

bool TimerServiceThread::do_is_running() const
{
	std::lock_guard<std::mutex> lock(_mutex);
	return _thread.joinable() && ! _stop_flag;
}

// Fixed rate: a late call does not shift the ones after it.
void TimerServiceThread::run(double period_s)
{
	using Clock = std::chrono::steady_clock;
	const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_s));
	auto next = Clock::now();
	std::unique_lock<std::mutex> lock(_mutex);
	while (! _stop_flag)
	{
		lock.unlock();
		vst2::call_guarded_void("TimerServiceThread::run", [this] { _callback(); });
		lock.lock();
		next += period;
		const auto now = Clock::now();
		if (next < now)
		{
			next = now;
		}
		_cond.wait_until(lock, next, [this] { return _stop_flag; });
	}
}

}  // namespace mppi
