/*
 * Turns the optional fields of a native event into plain values, using a default where the event's
 * flag says a field is absent. Locations are converted in steps, from global to window by the
 * window's origin and from window to view by the view's origin. The object holds no state of its
 * own, so one shared instance serves all callers.
 */
#include "brn/zwin/headless/EventFnc.h"

#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/headless/WindowImpl.h"

namespace brn::zwin
{

EventFnc& EventFnc::use_instance()
{
	static EventFnc instance;
	return instance;
}

zgeo::Point EventFnc::get_mouse_view_location(ViewImpl const& view, zgeo::Point const& global) const
{
	// Only the window's origin is cut to whole pixels, not the view's. With the window at 100.7,
	// the view at 10 and the pointer at 150, the result is 150 - 100 - 10 = 40.
	zgeo::Point const window_origin = view.use_window_impl().get_origin();
	zgeo::Point const view_origin = view.get_origin();
	// The window's structure region starts at whole pixels.
	return zgeo::Point(
		global._x - float(int(window_origin._x)) - view_origin._x,
		global._y - float(int(window_origin._y)) - view_origin._y);
}

zgeo::Point EventFnc::get_mouse_view_location(ViewImpl const& view, NativeEvent const& event) const
{
	zgeo::Point const p = get_mouse_window_location(view.use_window_impl(), event);
	zgeo::Point const view_origin = view.get_origin();
	return zgeo::Point(p._x - view_origin._x, p._y - view_origin._y);
}

zgeo::Point EventFnc::get_mouse_window_location(WindowImpl const& window, NativeEvent const& event) const
{
	// A location already relative to the window is taken as it is, and the window's origin plays
	// no part.
	if (event._window_location_flag)
	{
		return event._window_location;
	}
	zgeo::Point const global = get_mouse_location(event);
	zgeo::Point const window_origin = window.get_origin();
	return zgeo::Point(global._x - float(int(window_origin._x)), global._y - float(int(window_origin._y)));
}

zgeo::Point EventFnc::get_mouse_location(NativeEvent const& event) const
{
	// Without a global location the point is (0, 0), which callers cannot tell from a real pointer
	// in the corner.
	return event._global_location_flag ? event._global_location : zgeo::Point();
}

uint32_t EventFnc::get_mouse_button(NativeEvent const& event) const
{
	// The result's numbering is fixed here for the secondary and middle buttons; the primary one
	// and extra buttons pass through with their native number.
	switch (event._button)
	{
	case NativeEvent::Button_SECONDARY:
		return 2;
	case NativeEvent::Button_MIDDLE:
		return 3;
	default:
		return event._button;
	}
}

uint32_t EventFnc::get_click_count(NativeEvent const& event) const
{
	return event._click_count;
}

zgeo::Point EventFnc::get_wheel_delta(NativeEvent const& event) const
{
	const float delta = float(event._wheel_delta);
	// Axis 0 is horizontal and axis 1 vertical; another axis gives no movement at all.
	switch (event._wheel_axis)
	{
	case 0:
		return zgeo::Point(delta, 0);
	case 1:
		return zgeo::Point(0, delta);
	default:
		return zgeo::Point();
	}
}

uint32_t EventFnc::get_key_modifiers(NativeEvent const& event) const
{
	return event._modifiers_flag ? event._modifiers : 0;
}

bool EventFnc::has_key_modifiers_command(NativeEvent const& event) const
{
	return (get_key_modifiers(event) & Key::_command_mask) != 0;
}

bool EventFnc::text_input_event_is_modifiers_changed(NativeEvent const& event) const
{
	// The kind of the raw key event inside the text event is tested, not the kind of the text
	// event itself.
	return event._raw_key_flag && event._raw_key_kind == NativeEvent::Kind_KEY_MODIFIERS_CHANGED;
}

int16_t EventFnc::get_control_part_code(NativeEvent const& event) const
{
	return event._part_code;
}

std::string EventFnc::get_characters(NativeEvent const& event) const
{
	return event._text_flag ? event._text : std::string();
}

Key EventFnc::get_key(NativeEvent const& event) const
{
	Key::Native native;
	native._state = get_key_modifiers(event);
	native._keysym = event._keysym_flag ? event._keysym : 0;
	// A key event without a keysym also counts as modifiers only, so the 0 put in above is not
	// taken for a key.
	native._modifiers_only_flag =
		! event._keysym_flag
		|| (event._class == NativeEvent::Class_KEYBOARD && event._kind == NativeEvent::Kind_KEY_MODIFIERS_CHANGED);
	return Key(native);
}

// The scan code is treated as a keysym: 0x41 gives 'A', while 0x7F, the delete character, and
// 0xE9, outside ASCII, give 0.
char EventFnc::get_ascii_for_scan_code(unsigned long scan_code) const
{
	// Printable Latin-1 keysyms are their characters.
	if (scan_code >= 0x20 && scan_code < 0x7F)
	{
		return char(scan_code);
	}
	return 0;
}

}  // namespace brn::zwin
