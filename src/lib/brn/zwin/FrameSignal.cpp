/*
 * Turns mouse input into rollover and gesture signals for a button-like frame. A handler that acts
 * first calls take, which stores the input event and its time in the shared record passed to the
 * delegates. A press that passes the hit test captures the mouse and starts a gesture, which lasts
 * until the release or the loss of user input. The gesture flag decides whether mouse_handle
 * reports a crossing as rollover or as gesture, so the order in which handlers change that flag
 * matters.
 */
#include "brn/zwin/FrameSignal.h"

#include "brn/zgeo/Rect.h"

namespace brn::zwin
{

FrameSignal::FrameSignal()
:	Frame("FrameSignal")
,	_dispatcher(*this)
,	_event(*this)
{
	auto& mouse = _dispatcher._mouse;
	mouse.set_pressed(zwin::Event::Pass_POINTER, 1, 1, &FrameSignal::mouse_button_pressed);
	mouse.set_released(zwin::Event::Pass_TARGET, 1, 1, &FrameSignal::mouse_button_released);
	mouse.set_dragged(zwin::Event::Pass_TARGET, 1, 1, &FrameSignal::mouse_dragged);
	mouse.set_moved(zwin::Event::Pass_POINTER, &FrameSignal::mouse_dragged);
	_dispatcher._user_input.set_user_input_lost(&FrameSignal::user_input_lost);
	add(_dispatcher);
	_hit_test.set<FrameSignal, Event, &FrameSignal::hit_test_default>(*this);
}

void FrameSignal::hit_test_default(Event& event)
{
	if (event._event_ptr == nullptr)
	{
		return;
	}
	zgeo::Point const& location = event._event_ptr->get_mouse()._location.get();
	event._inside_flag = zgeo::Rect(zgeo::Point(0, 0), get_bounds()).contains(location);
}

void FrameSignal::mouse_handle(bool inside_flag)
{
	const bool old_flag = _event._inside_flag;
	_event._inside_flag = inside_flag;
	if (old_flag == inside_flag)
	{
		return;
	}
	if (_event._gesture_flag)
	{
		signal(inside_flag ? _gesture_entered : _gesture_exited);
	}
	else
	{
		signal(inside_flag ? _rollover_begin : _rollover_end);
	}
}

void FrameSignal::mouse_entered(zwin::Event& event)
{
	if (event.get_pass() == zwin::Event::Pass_POINTER && !_event._gesture_flag)
	{
		take(event);
		mouse_handle(true);
	}
}

void FrameSignal::mouse_exited(zwin::Event& event)
{
	if (event.get_pass() == zwin::Event::Pass_POINTER && !_event._gesture_flag)
	{
		take(event);
		mouse_handle(false);
	}
}

void FrameSignal::mouse_button_pressed(zwin::Event& event)
{
	take(event);
	if (!run_hit_test())
	{
		// Left unblocked so that frames below can take it.
		return;
	}
	acquire_mouse_capture();
	// Ends a running rollover while the gesture flag is still off, so the owner sees rollover end,
	// gesture begin, gesture entered.
	if (!_event._gesture_flag)
	{
		mouse_handle(false);
	}
	_event._gesture_flag = true;
	_event._press_time = event.get_time();
	// Gives the first interval of a gesture zero length: previous and current time both equal the
	// press time.
	_event._previous_time = _event._current_time;
	signal(_gesture_begin);
	mouse_handle(true);
	if (_signal_on_press_flag)
	{
		signal(_gesture_signal);
	}
	event.block();
}

void FrameSignal::mouse_dragged(zwin::Event& event)
{
	if (!_event._gesture_flag)
	{
		return;
	}
	take(event);
	mouse_handle(run_hit_test());
	event.block();
}

void FrameSignal::mouse_button_released(zwin::Event& event)
{
	if (!_event._gesture_flag)
	{
		return;
	}
	take(event);
	release_mouse_capture();
	const bool inside_flag = run_hit_test();
	if (inside_flag && !_signal_on_press_flag)
	{
		signal(_gesture_signal);
	}
	// Still under the gesture flag, this reports gesture exited, if inside, before gesture end;
	// the second call, with the flag off, starts a rollover if the pointer is inside.
	mouse_handle(false);
	signal(_gesture_end);
	_event._gesture_flag = false;
	mouse_handle(inside_flag);
	event.block();
}

void FrameSignal::user_input_lost(zwin::Event& event)
{
	if (!_event._gesture_flag)
	{
		return;
	}
	take(event);
	release_mouse_capture();
	// No gesture signal is sent here, even with the pointer inside.
	mouse_handle(false);
	signal(_gesture_end);
	_event._gesture_flag = false;
}

void FrameSignal::take(zwin::Event& event)
{
	_event._previous_time = _event._current_time;
	_event._event_ptr = &event;
	_event._current_time = event.get_time();
}

// Only mouse_handle changes the inside flag: the hit test's answer is read
// and the flag put back.
bool FrameSignal::run_hit_test()
{
	const bool saved_flag = _event._inside_flag;
	signal(_hit_test);
	const bool result_flag = _event._inside_flag;
	_event._inside_flag = saved_flag;
	return result_flag;
}

void FrameSignal::signal(util::Delegate const& delegate)
{
	delegate.signal(_event);
}

}  // namespace brn::zwin
