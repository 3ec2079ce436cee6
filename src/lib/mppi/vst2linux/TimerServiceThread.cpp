#include "mppi/vst2linux/TimerServiceThread.h"

#include "mppi/vst2linux/call_guarded.h"

#include <algorithm>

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
		_period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_s));
	}
	_thread = std::thread([this] { run(); });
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

void TimerServiceThread::do_set_period(double period_s)
{
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_s));
	}
	_cond.notify_all();
}

// Fixed rate: a late call does not shift the ones after it. A new period
// counts from the call before it, the first one from the start: the calls a
// host makes right after the first one it sends run before any tick.
void TimerServiceThread::run()
{
	auto due = Clock::now();
	std::unique_lock<std::mutex> lock(_mutex);
	while (true)
	{
		const auto called = due;
		Clock::duration period {};
		do
		{
			period = _period;
			due = std::max(called + period, Clock::now());
			_cond.wait_until(lock, due, [this, period] { return _stop_flag || _period != period; });
		}
		while (! _stop_flag && _period != period);
		if (_stop_flag)
		{
			return;
		}
		lock.unlock();
		vst2::call_guarded_void("TimerServiceThread::run", [this] { _callback(); });
		lock.lock();
	}
}

}  // namespace mppi
