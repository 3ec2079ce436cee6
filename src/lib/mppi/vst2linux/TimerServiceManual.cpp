/*
 * Keeps one callback and runs it on demand, recording period and deferral without ever waiting.
 */
#include "mppi/vst2linux/TimerServiceManual.h"

namespace mppi
{

bool TimerServiceManual::fire()
{
	if (! _running_flag)
	{
		return false;
	}
	// Cleared first, so a defer made by the callback stays recorded.
	_deferral_s = 0;
	_callback();
	return true;
}

void TimerServiceManual::do_start(double period_s, Callback callback)
{
	_callback = std::move(callback);
	_period_s = period_s;
	_deferral_s = 0;
	_running_flag = true;
}

void TimerServiceManual::do_stop()
{
	_running_flag = false;
	_callback = nullptr;
}

}  // namespace mppi
