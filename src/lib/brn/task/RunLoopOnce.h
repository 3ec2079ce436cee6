#pragma once

#include "brn/task/RunLoopBase.h"

namespace brn::task
{

// A loop whose owner calls run once per period (the video thread, once per
// display refresh): each call is one pass over the queue. After a stop was
// handled, the next run does no pass, returns false and re-arms the loop.
class RunLoopOnce : public RunLoopBase
{
public:
	// With external time, the loop's time is only what set_time stores;
	// otherwise it is the reliable timer's at the start of each pass.
	explicit RunLoopOnce(bool external_time_flag);
	~RunLoopOnce() override = default;

	void set_time(double time_s) { _time_s = time_s; }
	double get_time() const override { return _time_s; }

protected:
	bool do_run() override;
	void do_stop() override;
	void do_signal() override;
	void do_update_time() override;

private:
	const bool _external_time_flag;
	bool _running_flag = true;
	double _time_s = 0;
};

}  // namespace brn::task
