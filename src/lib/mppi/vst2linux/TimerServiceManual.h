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
	// The delay of the last defer since the last start, period or call; 0
	// when none.
	double get_deferral() const { return _deferral_s; }
	int get_nbr_defers() const { return _nbr_defers; }

protected:
	void do_start(double period_s, Callback callback) override;
	void do_stop() override;
	bool do_is_running() const override { return _running_flag; }
	void do_set_period(double period_s) override { _period_s = period_s; _deferral_s = 0; }
	void do_defer(double delay_s) override { _deferral_s = delay_s; ++_nbr_defers; }

private:
	Callback _callback;
	double _period_s = 0;
	double _deferral_s = 0;
	int _nbr_defers = 0;
	bool _running_flag = false;
};

}  // namespace mppi
