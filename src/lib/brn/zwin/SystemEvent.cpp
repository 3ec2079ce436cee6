#include "brn/zwin/SystemEvent.h"

#include <cmath>

namespace brn::zwin
{

bool SystemEvent::is_same_key(Key const& a, Key const& b)
{
	return a.has_shift_modifier() == b.has_shift_modifier()
		&& a.has_alt_modifier() == b.has_alt_modifier()
		&& a.has_command_modifier() == b.has_command_modifier()
		&& a.get_key_code() == b.get_key_code()
		&& a.get_key_char() == b.get_key_char();
}

bool SystemEvent::has_nan() const
{
	return std::isnan(_location._x) || std::isnan(_location._y)
		|| std::isnan(_wheel_delta._x) || std::isnan(_wheel_delta._y);
}

void SystemEvent::reset_transient()
{
	_key_action = KeyAction_NONE;
	_typed_text.clear();
	_wheel_delta = zgeo::Point::_zero;
	_layout_changed_flag = false;
	_mouse_exited_flag = false;
	_drag_moved_flag = false;
	_data_dropped_flag = false;
	_keyboard_focus_lost_flag = false;
}

bool SystemEvent::operator==(SystemEvent const& other) const
{
	return _location == other._location
		&& _click_count_1 == other._click_count_1
		&& _click_count_2 == other._click_count_2
		&& is_same_key(_key, other._key)
		&& _key_action == other._key_action
		&& _typed_text == other._typed_text
		&& _wheel_delta == other._wheel_delta
		&& _layout_changed_flag == other._layout_changed_flag
		&& _mouse_exited_flag == other._mouse_exited_flag
		&& _drag_moved_flag == other._drag_moved_flag
		&& _data_dropped_flag == other._data_dropped_flag
		&& _keyboard_focus_lost_flag == other._keyboard_focus_lost_flag;
}

}  // namespace brn::zwin
