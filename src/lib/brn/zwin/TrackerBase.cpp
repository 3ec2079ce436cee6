#include "brn/zwin/TrackerBase.h"

#include "brn/zwin/Event.h"
#include "brn/zwin/Frame.h"

#include <cmath>

namespace brn::zwin
{

void TrackerBase::start(Event& event)
{
	if (!do_start(event))
	{
		return;
	}
	_state = State_STARTED;
	_start_time = event.get_time();
	_frame.acquire_mouse_capture();
	event.block();
}

void TrackerBase::track(Event& event)
{
	if (_state == State_STARTED && (!_drag_threshold_flag || is_past_threshold(event)))
	{
		_state = State_TRACKING;
	}
	if (_state == State_TRACKING)
	{
		do_track(event);
		event.block();
	}
}

void TrackerBase::stop(Event& event)
{
	if (!is_tracking())
	{
		return;
	}
	_state = State_ENDING;
	_frame.release_mouse_capture();
	if (event.get_type() == Event::Type_USER_INPUT_LOST)
	{
		do_revert();
	}
	else
	{
		do_commit(event);
		event.block();
	}
	_state = State_IDLE;
}

void TrackerBase::mouse_target_lost()
{
	if (is_tracking())
	{
		do_revert();
		_state = State_IDLE;
	}
}

// Measured in the event's own coordinates, not the frame's.
bool TrackerBase::is_past_threshold(Event const& event) const
{
	Mouse const& mouse = event.get_mouse();
	const float dx = mouse._location.get_raw()._x - mouse._click_location.get_raw()._x;
	const float dy = mouse._location.get_raw()._y - mouse._click_location.get_raw()._y;
	const double dt = event.get_time() - _start_time;
	return std::fabs(dx) + std::fabs(dy) > 3 || dt >= 1.0;
}

}  // namespace brn::zwin
