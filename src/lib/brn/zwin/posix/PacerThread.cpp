/*
 * Calls the display link's callback from its own thread, sleeping until absolute deadlines so that
 * the time spent in callbacks does not add up as drift. A stop is only a flag, read before and
 * after each sleep, so do_stop may wait for the rest of a period and for a running callback.
 */
#include "brn/zwin/posix/PacerThread.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/zlog/LogMsg.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace brn::zwin
{

namespace
{

constexpr int64_t NS_PER_S = 1000000000;

timespec to_timespec(int64_t ns)
{
	timespec ts;
	ts.tv_sec = time_t(ns / NS_PER_S);
	ts.tv_nsec = long(ns % NS_PER_S);
	return ts;
}

DisplayLink::TimeStamp make_stamp(int64_t ns)
{
	DisplayLink::TimeStamp stamp;
	stamp._video_time = ns;
	stamp._video_time_scale = int32_t(NS_PER_S);
	return stamp;
}

}  // namespace

// A rate of zero or less falls back to the default; 60 Hz gives 16666666 ns.
PacerThread::PacerThread(double rate_hz)
:	_period_ns(int64_t(double(NS_PER_S) / ((rate_hz > 0) ? rate_hz : DEFAULT_RATE_HZ)))
{
}

PacerThread::~PacerThread()
{
	do_stop();
}

int64_t PacerThread::read_monotonic_ns()
{
	timespec ts {};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return int64_t(ts.tv_sec) * NS_PER_S + ts.tv_nsec;
}

int PacerThread::do_start()
{
	if (_thread.joinable())
	{
		return 0;
	}
	_quit_flag.store(false);
	try
	{
		// Set before the thread starts, because loop clears it at its end and a later store could
		// undo that.
		_running_flag.store(true);
		_thread = std::thread(&PacerThread::loop, this);
	}
	catch (std::system_error const& e)
	{
		_running_flag.store(false);
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "No pacer thread: %1%", e.what());
		return -1;
	}
	return 0;
}

void PacerThread::do_stop()
{
	if (! _thread.joinable())
	{
		return;
	}
	_quit_flag.store(true);
	if (_thread.get_id() == std::this_thread::get_id())
	{
		// Asked from a callback: the thread ends after it.
		_thread.detach();
		return;
	}
	_thread.join();
}

void PacerThread::loop()
{
	sys::ThreadMgr::set_thread_name("video");
	int64_t deadline_ns = read_monotonic_ns() + _period_ns;
	while (! _quit_flag.load())
	{
		timespec const ts = to_timespec(deadline_ns);
		while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
		{
		}
		if (_quit_flag.load())
		{
			break;
		}
		call(make_stamp(read_monotonic_ns()), make_stamp(deadline_ns + _period_ns));
		deadline_ns += _period_ns;
		const int64_t now_ns = read_monotonic_ns();
		if (deadline_ns < now_ns)
		{
			// Jumps to the next deadline still ahead on the same grid: with a period of 10, a
			// deadline of 100 and now at 125, it adds (25 / 10 + 1) * 10 = 30 and gives 130.
			deadline_ns += ((now_ns - deadline_ns) / _period_ns + 1) * _period_ns;
		}
	}
	_running_flag.store(false);
}

}  // namespace brn::zwin
