#pragma once

#include "mppi/vst2linux/TimerService.h"

namespace mppi
{

// Fired by hand: fire() makes one call on the caller's thread while started.
class TimerServiceManual : public TimerService
{
public:
	// True when a call was made.
	bool fire();
	double get_period() const { return _period_s; }

protected:
	void do_start(double period_s, Callback callback) override;
	void do_stop() override;
	bool do_is_running() const override { return _running_flag; }
	void do_set_period(double period_s) override { _period_s = period_s; }

private:
	Callback _callback;
	double _period_s = 0;
	bool _running_flag = false;
};

}  // namespace mppi
