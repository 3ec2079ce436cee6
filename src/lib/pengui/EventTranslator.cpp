#include "pengui/EventTranslator.h"

#include "pengui/MouseCapture.h"
#include "pengui/MouseMessage.h"
#include "pengui/Window.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cstdlib>

namespace pengui
{

int EventTranslator::convert_modifiers(unsigned state)
{
	int bits = 0;
	bits |= ((state & Mask_CONTROL) != 0) ? MouseMessage::AltKeys_CTRL : 0;
	bits |= ((state & Mask_SHIFT) != 0) ? MouseMessage::AltKeys_SHIFT : 0;
	bits |= ((state & Mask_MOD1) != 0) ? MouseMessage::AltKeys_CMD : 0;
	return bits;
}

void EventTranslator::translate(PointerEvent event)
{
	event._pos = Coord2D(std::clamp(event._pos.x, -MAX_COORD - 1, MAX_COORD),
	                     std::clamp(event._pos.y, -MAX_COORD - 1, MAX_COORD));
	int const alt_keys = convert_modifiers(event._state);
	if (event._button == 1 || event._button == 3)
	{
		// A capture begins or ends: moves count from where it is.
		_warp_pending_flag = false;
	}
	switch (event._type)
	{
	case Type_PRESS:
		press(event);
		break;
	case Type_RELEASE:
		if (event._button == 1 || event._button == 3)
		{
			_win.mouse_up(event._pos, alt_keys);
		}
		break;
	case Type_MOTION:
		motion(event._pos);
		break;
	}
}

// Under a relative capture the pointer is put back at its anchor after
// every move, and the platform reports that warp as a motion to the anchor:
// it is no movement of the user's. Moves the user made before the warp took
// effect are still reported from where the pointer was then: until the
// warp's echo, each one moves the pointer from the one before, not from
// the anchor (a quick drag outruns the idle calls that take its moves).
void EventTranslator::motion(Coord2D const& pos)
{
	CursorManager const& mgr = _win.use_cursor_manager();
	bool const relative_flag = mgr.is_mouse_captured()
		&& mgr.get_tracking_type() == MouseCapture::TrackingType_RELATIVE;
	if (!relative_flag)
	{
		_warp_pending_flag = false;
		_win.mouse_moved(pos);
		return;
	}
	Coord2D const anchor = mgr.get_mouse_location();
	if (pos == anchor)
	{
		_warp_pending_flag = false;
		_last_motion_pos = pos;
		return;
	}
	Coord2D const seen = _warp_pending_flag ? anchor + (pos - _last_motion_pos) : pos;
	_last_motion_pos = pos;
	_win.mouse_moved(seen);
	_warp_pending_flag = mgr.is_mouse_captured();
}

void EventTranslator::press(PointerEvent const& event)
{
	int const alt_keys = convert_modifiers(event._state);
	switch (event._button)
	{
	case 1:
		_win.mouse_down(event._pos, count_click(1, event._pos), alt_keys);
		break;
	case 3:
		_win.right_mouse_down(event._pos, count_click(3, event._pos), alt_keys);
		break;
	case 4:
		_win.scroll_wheel(event._pos, 0.0f, 1.0f, alt_keys);
		break;
	case 5:
		_win.scroll_wheel(event._pos, 0.0f, -1.0f, alt_keys);
		break;
	case 6:
		_win.scroll_wheel(event._pos, 1.0f, 0.0f, alt_keys);
		break;
	case 7:
		_win.scroll_wheel(event._pos, -1.0f, 0.0f, alt_keys);
		break;
	default:
		break;
	}
}

int EventTranslator::count_click(int button, Coord2D const& pos)
{
	double const now_s = sys::get_time_stamp();
	bool const series_flag = _click_count > 0
		&& button == _last_button
		&& now_s - _last_press_s <= DOUBLE_CLICK_S
		&& std::llabs((long long) pos.x - _last_pos.x) <= DOUBLE_CLICK_DISTANCE
		&& std::llabs((long long) pos.y - _last_pos.y) <= DOUBLE_CLICK_DISTANCE;
	_click_count = series_flag ? _click_count + 1 : 1;
	_last_button = button;
	_last_press_s = now_s;
	_last_pos = pos;
	return _click_count;
}

}  // namespace pengui
