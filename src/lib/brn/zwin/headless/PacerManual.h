#pragma once

#include "brn/zwin/DisplayLink.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace brn::zwin
{

// A display link stepped by its owner: each step runs one refresh on the
// link's own thread, which stands for the video thread, and returns when the
// callback has. Tests decide when frames happen and what time they carry.
class PacerManual
:	public DisplayLink
{
public:
	static constexpr double DEFAULT_PERIOD_S = 1.0 / 60;

	PacerManual() = default;
	~PacerManual() override;

	// One refresh whose output time is time_s. False when the link is not
	// running.
	bool step(double time_s);
	// One refresh a period after the last one.
	bool step();
	double get_time() const;
	int64_t get_nbr_steps() const;

protected:
	int do_start() override;
	void do_stop() override;
	bool do_is_running() const override;
	void do_kick() override { step(); }

private:
	void loop();

	mutable std::mutex _mutex;
	std::condition_variable _cond;
	std::thread _thread;
	bool _running_flag = false;
	bool _quit_flag = false;
	int64_t _nbr_req = 0;
	int64_t _nbr_done = 0;
	double _time_s = 0;
	double _req_time_s = 0;
};

}  // namespace brn::zwin
