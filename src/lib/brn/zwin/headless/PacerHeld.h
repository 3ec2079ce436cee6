#pragma once

#include "brn/zwin/headless/PacerManual.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace brn::zwin
{

// A manual pacer whose time stands still between the steps its owner asks
// for: refreshes go on at the display's rate, so whoever waits for the video
// thread is answered, but each carries the time of the last step. What the
// primitives show then depends on the steps' times only, never on how long
// the work between them took.
class PacerHeld
:	public PacerManual
{
public:
	PacerHeld() = default;
	~PacerHeld() override;

protected:
	int do_start() override;
	void do_stop() override;
	void do_kick() override { step(get_time()); }

private:
	void tick_loop();
	void stop_ticker();

	std::mutex _tick_mutex;
	std::condition_variable _tick_cond;
	std::thread _ticker;
	bool _tick_quit_flag = false;
};

}  // namespace brn::zwin
