/*
 * Runs refresh callbacks on a thread of its own, one per request: step() stores a time, raises
 * _nbr_req and sleeps until loop() has made the callback and raised _nbr_done. One mutex and one
 * condition serve both directions, so each waiter tests its own predicate.
 */
#include "brn/zwin/headless/PacerManual.h"

#include <cmath>

namespace brn::zwin
{

namespace
{

constexpr int64_t TICKS_PER_S = 1000000000;

DisplayLink::TimeStamp make_stamp(double time_s)
{
	DisplayLink::TimeStamp stamp;
	// One period of 1/60 s gives 16666667 ticks.
	stamp._video_time = int64_t(std::llround(time_s * double(TICKS_PER_S)));
	stamp._video_time_scale = int32_t(TICKS_PER_S);
	return stamp;
}

}  // namespace

PacerManual::~PacerManual()
{
	do_stop();
}

bool PacerManual::step(double time_s)
{
	std::unique_lock lock(_mutex);
	// A step asked from inside the callback is refused, since it would wait for the very thread it
	// runs on.
	if (! _running_flag || _thread.get_id() == std::this_thread::get_id())
	{
		return false;
	}
	_req_time_s = time_s;
	const int64_t ticket = ++ _nbr_req;
	_cond.notify_all();
	// With four requests made so far the ticket is 5, and the wait ends when _nbr_done reaches 5
	// or the loop quits.
	_cond.wait(lock, [this, ticket] { return _nbr_done >= ticket || ! _running_flag; });
	return _nbr_done >= ticket;
}

bool PacerManual::step()
{
	return step(get_time() + DEFAULT_PERIOD_S);
}

double PacerManual::get_time() const
{
	std::lock_guard lock(_mutex);
	return _time_s;
}

int64_t PacerManual::get_nbr_steps() const
{
	std::lock_guard lock(_mutex);
	return _nbr_done;
}

int PacerManual::do_start()
{
	std::lock_guard lock(_mutex);
	if (_running_flag)
	{
		return 0;
	}
	_running_flag = true;
	_quit_flag = false;
	_thread = std::thread(&PacerManual::loop, this);
	return 0;
}

void PacerManual::do_stop()
{
	{
		std::lock_guard lock(_mutex);
		if (! _thread.joinable())
		{
			return;
		}
		_quit_flag = true;
		_cond.notify_all();
	}
	// A thread cannot join itself, so a stop made from the callback detaches it.
	if (_thread.get_id() == std::this_thread::get_id())
	{
		_thread.detach();
		return;
	}
	_thread.join();
}

bool PacerManual::do_is_running() const
{
	std::lock_guard lock(_mutex);
	return _running_flag;
}

void PacerManual::loop()
{
	std::unique_lock lock(_mutex);
	for (;;)
	{
		_cond.wait(lock, [this] { return _quit_flag || _nbr_done < _nbr_req; });
		if (_quit_flag)
		{
			break;
		}
		const double time_s = _req_time_s;
		// Unlocked during the callback, so that it may call get_time() or stop the link.
		lock.unlock();
		call(make_stamp(time_s), make_stamp(time_s));
		lock.lock();
		_time_s = time_s;
		++ _nbr_done;
		_cond.notify_all();
	}
	_running_flag = false;
	_cond.notify_all();
}

}  // namespace brn::zwin
