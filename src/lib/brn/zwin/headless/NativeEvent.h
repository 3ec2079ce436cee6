#pragma once

#include "brn/zgeo/Point.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brn::zwin
{

class ViewImpl;

// One native event as the window back end receives it: a class and a kind,
// then parameters that may be absent. Tests inject these records; the X11
// back end fills them from X events (buttons, keysyms and modifier masks are
// X11's).
class NativeEvent
{
public:
	enum Class : int32_t
	{
		Class_MOUSE = 0,
		Class_CONTROL,
		Class_TEXT,
		Class_KEYBOARD,
		Class_WINDOW,
		Class_APPLICATION,
		Class_COMMAND
	};

	enum Kind : int32_t
	{
		// Mouse
		Kind_MOUSE_DOWN = 1,
		Kind_MOUSE_UP = 2,
		Kind_MOUSE_MOVED = 5,
		Kind_MOUSE_DRAGGED = 6,
		Kind_MOUSE_WHEEL_MOVED = 10,
		// Control (a view)
		Kind_CONTROL_SET_FOCUS_PART = 7,
		Kind_CONTROL_DRAG_ENTER = 18,
		Kind_CONTROL_DRAG_WITHIN = 19,
		Kind_CONTROL_DRAG_LEAVE = 20,
		Kind_CONTROL_DRAG_RECEIVE = 21,
		Kind_CONTROL_TRACKING_AREA_ENTERED = 23,
		Kind_CONTROL_TRACKING_AREA_EXITED = 24,
		Kind_CONTROL_BOUNDS_CHANGED = 154,
		// Text
		Kind_TEXT_UNICODE_FOR_KEY = 2,
		// Keyboard
		Kind_KEY_DOWN = 1,
		Kind_KEY_REPEAT = 2,
		Kind_KEY_UP = 3,
		Kind_KEY_MODIFIERS_CHANGED = 4,
		// Window
		Kind_WINDOW_BOUNDS_CHANGED = 27,
		Kind_WINDOW_CLOSE = 72,
		// Application
		Kind_APP_ACTIVATED = 1,
		Kind_APP_DEACTIVATED = 2,
		// Command
		Kind_COMMAND_PROCESS = 1
	};

	// Answers of the handlers.
	enum Result : int32_t
	{
		Result_HANDLED = 0,
		Result_NOT_HANDLED = -9874
	};

	// Where a command comes from.
	enum CommandSource : int32_t
	{
		CommandSource_NONE = 0,
		CommandSource_MENU = 1,
		CommandSource_CONTROL = 2
	};

	// X11 buttons: 1 primary, 2 middle, 3 secondary.
	enum Button : uint32_t
	{
		Button_PRIMARY = 1,
		Button_MIDDLE = 2,
		Button_SECONDARY = 3
	};

	// The one flavour of a dragged item that the back end takes.
	static constexpr char const* _flavour_file_url = "text/uri-list";

	typedef std::vector<uint8_t> Bytes;
	// One dragged item: its flavours in order, each a type and its bytes.
	typedef std::vector<std::pair<std::string, Bytes>> DragItem;

	NativeEvent() = default;
	NativeEvent(Class cls, int32_t kind) : _class(cls), _kind(kind) {}

	int32_t _class = Class_MOUSE;
	int32_t _kind = 0;

	// Mouse location in the window's content ("window mouse location").
	bool _window_location_flag = false;
	zgeo::Point _window_location;
	// Global mouse location; in view coordinates for tracking-area events,
	// as the platform gives it.
	bool _global_location_flag = false;
	zgeo::Point _global_location;

	uint32_t _button = 0;
	uint32_t _click_count = 0;
	// Wheel: axis 0 horizontal, 1 vertical.
	int32_t _wheel_axis = 0;
	int32_t _wheel_delta = 0;

	// X11 modifier state mask.
	bool _modifiers_flag = false;
	uint32_t _modifiers = 0;
	bool _keysym_flag = false;
	uint32_t _keysym = 0;

	// Text input: the characters, and the raw keyboard event behind it.
	bool _text_flag = false;
	std::string _text;
	bool _raw_key_flag = false;
	int32_t _raw_key_kind = 0;

	// Control events: the view they are sent to, or null for the one under
	// the mouse; the focus part (0 when the focus leaves the view).
	ViewImpl* _view_ptr = nullptr;
	int16_t _part_code = 0;

	// Drag events.
	bool _drag_flag = false;
	std::vector<DragItem> _drag_item_arr;
	// Out: the view would accept a drop.
	bool _would_accept_drop_flag = false;

	// Command events.
	int32_t _command_source = CommandSource_NONE;
	std::string _command;
};

}  // namespace brn::zwin
