/*
 * Works out the place of a scroll bar's thumb and turns a drag of it into position requests. The
 * setters store a length or position and call update(), which derives the thumb. Mouse handlers
 * pass events to the tracker, whose do_start() tests the thumb and whose do_track() comes back to
 * track(). The new position goes to the bundle as a request; _visible_position changes only
 * through its setter.
 */
#include "brn/pinst/FrameScrollBar.h"

#include "brn/pinst/BundleScrollBar.h"
#include "brn/pinst/PrimScrollBar.h"

namespace brn::pinst
{

FrameScrollBar::TrackerValue::TrackerValue(FrameScrollBar& frame)
:	TrackerBase(frame)
,	_frame(frame)
{
}

bool FrameScrollBar::TrackerValue::do_start(zwin::Event& event)
{
	const float y = event.get_mouse()._location.get()._y;
	_frame._drag_start_position = _frame._visible_position;
	return _frame._thumb_length > 0
		&& _frame._thumb_position <= y && y <= _frame._thumb_position + _frame._thumb_length;
}

void FrameScrollBar::TrackerValue::do_track(zwin::Event& event)
{
	_frame.track(event);
}

FrameScrollBar::FrameScrollBar(BundleScrollBar& bundle)
:	Frame("FrameScrollBar")
,	_bundle(bundle)
,	_dispatcher(*this)
,	_tracker(*this)
{
	auto& mouse = _dispatcher._mouse;
	mouse.set_pressed(zwin::Event::Pass_POINTER, 1, 1, &FrameScrollBar::mouse_button_pressed);
	mouse.set_dragged(zwin::Event::Pass_TARGET, 1, 1, &FrameScrollBar::mouse_dragged);
	mouse.set_released(zwin::Event::Pass_TARGET, 1, 1, &FrameScrollBar::mouse_button_released);
	_dispatcher._user_input.set_user_input_lost(&FrameScrollBar::user_input_lost);
	add(_dispatcher);
}

void FrameScrollBar::set_content_length(float len)
{
	_content_length = len;
	update();
}

void FrameScrollBar::set_visible_position(float pos)
{
	_visible_position = pos;
	update();
}

void FrameScrollBar::set_visible_length(float len)
{
	_visible_length = len;
	update();
}

// Reads the track length from the bounds, so a resize needs another call. With a track of 200,
// content 1000, visible 250 and a minimum thumb below 50, t is 50 and room 148; position 375 puts
// the thumb at 148 * 375 / 750 + 1 = 75.
void FrameScrollBar::update()
{
	const float c = _content_length;
	const float v = _visible_length;
	const float track_len = get_bounds()._height;
	const bool ok_flag = (c > v && c > 0 && v > 0);
	float t = track_len * v / c;
	if (t < PrimScrollBar::MIN_THUMB_LEN)
	{
		t = PrimScrollBar::MIN_THUMB_LEN;
	}
	const float room = track_len - t - 2;
	if (! (ok_flag && room > 1))
	{
		// A length of 0 means no thumb, and do_start() then refuses the press.
		_thumb_position = 0;
		_thumb_length = 0;
		return;
	}
	float p = room * _visible_position / (c - v) + 1;
	if (p < 1)
	{
		p = 1;
	}
	else if (p > room)
	{
		p = room;
	}
	_thumb_position = p;
	_thumb_length = t;
}

void FrameScrollBar::track(zwin::Event& event)
{
	zwin::Mouse const& mouse = event.get_mouse();
	const float a = mouse._location.get()._y - mouse._click_location.get()._y;
	const float room = get_bounds()._height - _thumb_length;
	if (room > 0)
	{
		// The distance counts from the click, so it is added to the position saved at the press,
		// not to the current one, which would add it again at each move.
		_bundle.req_set_position((_content_length - _visible_length) / room * a + _drag_start_position);
	}
}

void FrameScrollBar::mouse_button_pressed(zwin::Event& event)
{
	_tracker.start(event);
}

void FrameScrollBar::mouse_dragged(zwin::Event& event)
{
	if (_tracker.is_tracking())
	{
		_tracker.track(event);
	}
}

void FrameScrollBar::mouse_button_released(zwin::Event& event)
{
	_tracker.stop(event);
}

void FrameScrollBar::user_input_lost(zwin::Event& event)
{
	if (_tracker.is_tracking())
	{
		_tracker.stop(event);
	}
}

void FrameScrollBar::mouse_target_lost(zwin::Event const& /*event*/)
{
	_tracker.mouse_target_lost();
}

}  // namespace brn::pinst
