/*
 * A ticker thread repeats step() with the time of the last finished step, so refreshes keep coming
 * at the default period while the time stands still.
 */
#include "brn/zwin/headless/PacerHeld.h"

#include <chrono>

namespace brn::zwin
{

PacerHeld::~PacerHeld()
{
	stop_ticker();
}

int PacerHeld::do_start()
{
	const int ret = PacerManual::do_start();
	std::lock_guard lock(_tick_mutex);
	if (ret == 0 && ! _ticker.joinable())
	{
		_tick_quit_flag = false;
		_ticker = std::thread(&PacerHeld::tick_loop, this);
	}
	return ret;
}

void PacerHeld::do_stop()
{
	// The ticker ends first, while the pacer's loop can still finish a step it waits for.
	stop_ticker();
	PacerManual::do_stop();
}

void PacerHeld::stop_ticker()
{
	{
		std::lock_guard lock(_tick_mutex);
		if (! _ticker.joinable())
		{
			return;
		}
		_tick_quit_flag = true;
		_tick_cond.notify_all();
	}
	// Joined outside the lock, since tick_loop must take _tick_mutex again before it can see the
	// quit flag.
	_ticker.join();
}

void PacerHeld::tick_loop()
{
	const auto period = std::chrono::duration<double>(DEFAULT_PERIOD_S);
	std::unique_lock lock(_tick_mutex);
	while (! _tick_cond.wait_for(lock, period, [this] { return _tick_quit_flag; }))
	{
		lock.unlock();
		step(get_time());
		lock.lock();
	}
}

}  // namespace brn::zwin
