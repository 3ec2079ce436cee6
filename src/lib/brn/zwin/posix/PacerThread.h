#pragma once

#include "brn/zwin/DisplayLink.h"

#include <atomic>
#include <thread>

namespace brn::zwin
{

// The display link of a system without one: a thread that calls back at a
// fixed rate (60 Hz), its deadlines on CLOCK_MONOTONIC. The output time of a
// refresh is its deadline plus one period, the moment its frame would show.
// A late refresh skips the deadlines already past instead of catching up.
class PacerThread
:	public DisplayLink
{
public:
	static constexpr double DEFAULT_RATE_HZ = 60;

	explicit PacerThread(double rate_hz = DEFAULT_RATE_HZ);
	~PacerThread() override;

	static int64_t read_monotonic_ns();

protected:
	int do_start() override;
	void do_stop() override;
	bool do_is_running() const override { return _running_flag.load(); }
	void do_kick() override {}

private:
	void loop();

	const int64_t _period_ns;
	std::thread _thread;
	std::atomic<bool> _running_flag { false };
	std::atomic<bool> _quit_flag { false };
};

}  // namespace brn::zwin
