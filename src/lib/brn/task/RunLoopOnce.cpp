/*
 * Does one pass over the queue per call and lets a single flag turn a stop into one refused pass.
 */
#include "brn/task/RunLoopOnce.h"

#include "brn/sys/TimerReliable.h"

namespace brn::task
{

RunLoopOnce::RunLoopOnce(bool external_time_flag)
:	_external_time_flag(external_time_flag)
{
}

bool RunLoopOnce::do_run()
{
	// Sampled before re-arming, so a stop made during this pass stays set for the next call.
	const bool result = _running_flag;
	_running_flag = true;
	if (result)
	{
		process_pre();
		process();
		process_post();
	}
	return result;
}

void RunLoopOnce::do_stop()
{
	_running_flag = false;
}

void RunLoopOnce::do_signal()
{
	// The owner runs a pass every period anyway.
}

void RunLoopOnce::do_update_time()
{
	if (! _external_time_flag)
	{
		_time_s = sys::TimerReliable::use_instance().get();
	}
}

}  // namespace brn::task
