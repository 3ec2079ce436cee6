#include "mppi/vst2linux/TimerServiceThread.h"

#include "mppi/vst2linux/call_guarded.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace mppi
{

namespace
{

std::chrono::steady_clock::duration to_duration(double s)
{
	return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

void read_counter(int fd)
{
	uint64_t count = 0;
	while (::read(fd, &count, sizeof(count)) < 0 && errno == EINTR)
	{
	}
}

}  // namespace

// The steady clock is the monotonic one: its time points arm the timer as
// they are.
TimerServiceThread::TimerServiceThread()
:	_timer_fd(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK))
,	_wake_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
	if (_timer_fd < 0 || _wake_fd < 0)
	{
		if (_timer_fd >= 0)
		{
			::close(_timer_fd);
		}
		if (_wake_fd >= 0)
		{
			::close(_wake_fd);
		}
		throw std::runtime_error("TimerServiceThread: no kernel timer");
	}
}

TimerServiceThread::~TimerServiceThread()
{
	do_stop();
	::close(_timer_fd);
	::close(_wake_fd);
}

void TimerServiceThread::do_start(double period_s, Callback callback)
{
	do_stop();
	_callback = std::move(callback);
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_stop_flag = false;
		_period = to_duration(period_s);
		_not_before = Clock::time_point {};
	}
	_thread = std::thread([this] { run(); });
}

void TimerServiceThread::do_stop()
{
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_stop_flag = true;
		wake_locked();
	}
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
	std::lock_guard<std::mutex> lock(_mutex);
	_period = to_duration(period_s);
	_not_before = Clock::time_point {};
	wake_locked();
}

// A wait already past the new time goes on: only the timer moves.
void TimerServiceThread::do_defer(double delay_s)
{
	std::lock_guard<std::mutex> lock(_mutex);
	_not_before = std::max(_not_before, Clock::now() + to_duration(delay_s));
	if (_waiting_flag && _not_before > _due)
	{
		arm_locked(_not_before);
	}
}

// Once per wait: the wake-ups that follow before the thread looks find the
// event set already.
void TimerServiceThread::wake_locked()
{
	if (! _wake_flag)
	{
		_wake_flag = true;
		uint64_t const one = 1;
		while (::write(_wake_fd, &one, sizeof(one)) < 0 && errno == EINTR)
		{
		}
	}
}

void TimerServiceThread::drain_wake_locked()
{
	if (_wake_flag)
	{
		read_counter(_wake_fd);
		_wake_flag = false;
	}
}

// Arming again also clears an expiry the thread has not looked at.
void TimerServiceThread::arm_locked(Clock::time_point due)
{
	auto const ns = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
	itimerspec when {};
	when.it_value.tv_sec = time_t(ns / 1000000000);
	when.it_value.tv_nsec = long(ns % 1000000000);
	::timerfd_settime(_timer_fd, TFD_TIMER_ABSTIME, &when, nullptr);
	_due = due;
}

void TimerServiceThread::wait_unlocked() const
{
	pollfd fds[2] = { { _timer_fd, POLLIN, 0 }, { _wake_fd, POLLIN, 0 } };
	while (::poll(fds, 2, -1) < 0 && errno == EINTR)
	{
	}
}

// Fixed rate: a late call does not shift the ones after it. A new period
// counts from the call before it, the first one from the start: the calls a
// host makes right after the first one it sends run before any tick.
void TimerServiceThread::run()
{
	auto called = Clock::now();
	std::unique_lock<std::mutex> lock(_mutex);
	while (true)
	{
		drain_wake_locked();
		if (_stop_flag)
		{
			return;
		}
		Clock::duration const period = _period;
		arm_locked(std::max({ called + period, _not_before, Clock::now() }));
		_waiting_flag = true;
		lock.unlock();
		wait_unlocked();
		lock.lock();
		_waiting_flag = false;
		if (_stop_flag || _period != period || Clock::now() < _due)
		{
			continue;
		}
		called = _due;
		_not_before = Clock::time_point {};
		lock.unlock();
		vst2::call_guarded_void("TimerServiceThread::run", [this] { _callback(); });
		lock.lock();
	}
}

}  // namespace mppi
