#include "brn/zwin/SystemEventMgr.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/View.h"

namespace brn::zwin
{

SystemEventMgr::SystemEventMgr(View& view)
:	_view(view)
{
}

bool SystemEventMgr::process(SystemEvent& next)
{
	if (next.has_nan())
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "SystemEventMgr : snapshot with a NaN coordinate refused.");
		next = _known;
		next.reset_transient();
		_known.reset_transient();
		return false;
	}

	bool blocked_flag = false;
	// One difference per round, in a fixed order, the known state updated
	// before each call, until both agree.
	while (next != _known)
	{
		if (next._location != _known._location)
		{
			zgeo::Point const delta = next._location - _known._location;
			_known._location = next._location;
			_view.mouse_moved(next._location, delta);
		}
		else if (next._click_count_1 != _known._click_count_1)
		{
			_known._click_count_1 = next._click_count_1;
			if (next._click_count_1 != 0)
			{
				_view.mouse_moved(next._location, zgeo::Point::_zero);
				_view.mouse_button_pressed(1, next._click_count_1);
			}
			else
			{
				_view.mouse_button_released(1);
			}
		}
		else if (next._click_count_2 != _known._click_count_2)
		{
			_known._click_count_2 = next._click_count_2;
			if (next._click_count_2 != 0)
			{
				_view.mouse_moved(next._location, zgeo::Point::_zero);
				_view.mouse_button_pressed(2, next._click_count_2);
			}
			else
			{
				_view.mouse_button_released(2);
			}
		}
		else if (next._key_action != _known._key_action)
		{
			_known._key = next._key;
			_known._key_action = next._key_action;
			switch (next._key_action)
			{
			case SystemEvent::KeyAction_PRESSED:
				blocked_flag |= _view.key_pressed(next._key);
				break;
			case SystemEvent::KeyAction_REPEATED:
				blocked_flag |= _view.key_repeated(next._key);
				break;
			case SystemEvent::KeyAction_RELEASED:
				blocked_flag |= _view.key_released(next._key);
				break;
			default:
				break;
			}
		}
		else if (!SystemEvent::is_same_key(next._key, _known._key))
		{
			handle_key(next);
		}
		else if (next._typed_text != _known._typed_text)
		{
			_known._typed_text = next._typed_text;
			blocked_flag |= _view.characters_typed(next._typed_text);
		}
		else if (next._wheel_delta != _known._wheel_delta)
		{
			_known._wheel_delta = next._wheel_delta;
			_view.mouse_wheel_moved(next._wheel_delta);
		}
		else if (next._layout_changed_flag != _known._layout_changed_flag)
		{
			_known._layout_changed_flag = next._layout_changed_flag;
			_view.view_layout_changed();
		}
		else if (next._drag_moved_flag != _known._drag_moved_flag)
		{
			_known._drag_moved_flag = next._drag_moved_flag;
			_view.mouse_moved(next._location, zgeo::Point::_zero);
		}
		else if (next._data_dropped_flag != _known._data_dropped_flag)
		{
			_known._data_dropped_flag = next._data_dropped_flag;
			_view.mouse_data_dropped(next._location, zgeo::Point::_zero);
		}
		else if (next._mouse_exited_flag != _known._mouse_exited_flag)
		{
			_known._mouse_exited_flag = next._mouse_exited_flag;
			_view.mouse_exited_view(next._location, zgeo::Point::_zero);
		}
		else if (next._keyboard_focus_lost_flag != _known._keyboard_focus_lost_flag)
		{
			_known._keyboard_focus_lost_flag = next._keyboard_focus_lost_flag;
			_view.keyboard_focus_lost();
		}
	}
	next.reset_transient();
	_known.reset_transient();
	return blocked_flag;
}

bool SystemEventMgr::handle_key(SystemEvent const& next)
{
	Key& known = _known._key;
	Key const& key = next._key;
	if (known.has_shift_modifier() != key.has_shift_modifier())
	{
		known.set_shift_modifier(key.has_shift_modifier());
		key.has_shift_modifier() ? _view.key_pressed(key) : _view.key_released(key);
	}
	if (known.has_alt_modifier() != key.has_alt_modifier())
	{
		known.set_alt_modifier(key.has_alt_modifier());
		key.has_alt_modifier() ? _view.key_pressed(key) : _view.key_released(key);
	}
	if (known.has_command_modifier() != key.has_command_modifier())
	{
		known.set_command_modifier(key.has_command_modifier());
		key.has_command_modifier() ? _view.key_pressed(key) : _view.key_released(key);
	}
	if (known.get_key_code() != key.get_key_code() || known.get_key_char() != key.get_key_char())
	{
		if (known != Key::None)
		{
			_view.key_released(key);
		}
		known = key;
		if (known != Key::None)
		{
			_view.key_pressed(key);
		}
	}
	return false;
}

}  // namespace brn::zwin
