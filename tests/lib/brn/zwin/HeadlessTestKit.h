/*
 * Turns input into text and builds the native events that cause it, for tests that drive a
 * headless window. RecordingDispatcher is added to a frame, asks for the input kinds it can
 * describe, and writes a line for each event of the broadcast pass. A test can hook in through
 * _on_dispatch, or have key events blocked, and then compare _lines with the sentences it expects.
 * make_mouse() and make_key() fill in a NativeEvent together with the flags that mark which of its
 * fields are set.
 */
#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"
#include "brn/zwin/headless/NativeEvent.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace plx_test
{

// Records what reaches a frame in the broadcast pass, one line per input
// action, so a test reads the view's input calls as a list of sentences.
class RecordingDispatcher
:	public brn::zwin::EventDispatcher
{
public:
	// Asks for all three passes although dispatch() writes down just one of them. Mouse buttons
	// are limited to 1 and 2, and click counts to 1 and 2.
	void get_cnt(brn::zwin::EventTypeCounter& cnt) override
	{
		using brn::zwin::Event;
		for (Event::Pass pass : { Event::Pass_TARGET, Event::Pass_POINTER, Event::Pass_BROADCAST })
		{
			for (int down = 0; down < 2; ++down)
			{
				cnt.add_mouse_moved(pass, down);
			}
			for (int button = 1; button <= 2; ++button)
			{
				for (int count = 1; count <= 2; ++count)
				{
					cnt.add_mouse_button_state_changed(pass, button, count);
				}
			}
			cnt.add_mouse_wheel_moved(pass);
			cnt.add_key_pressed(pass);
			cnt.add_key_repeated(pass);
			cnt.add_key_released(pass);
			cnt.add_character_typed(pass);
			cnt.add_data_dropped(pass);
		}
		cnt.add_user_input_lost();
		cnt.add_keyboard_catch_focus();
	}

	void dispatch(brn::zwin::Event& event) override
	{
		using brn::zwin::Event;
		// The same action can come by in several passes; keeping one of them gives one line per
		// action.
		if (event.get_pass() != Event::Pass_BROADCAST)
		{
			return;
		}
		// Goes on counting when a test clears _lines.
		++ _nbr_dispatched;
		brn::zwin::Mouse const& mouse = event.get_mouse();
		std::ostringstream line;
		switch (event.get_type())
		{
		case Event::Type_MOUSE_MOVED:
			line << (event.is_pointer_inside() ? "move " : "exit ") << pt(mouse._location.get_raw())
			     << " d " << pt(mouse._move_delta.get_raw());
			break;
		case Event::Type_MOUSE_BUTTON_PRESSED:
			line << "press " << mouse._button << " x" << mouse._click_count;
			break;
		case Event::Type_MOUSE_BUTTON_RELEASED:
			line << "release " << mouse._button;
			break;
		case Event::Type_MOUSE_WHEEL_MOVED:
			line << "wheel " << pt(mouse._wheel_delta.get_raw());
			break;
		case Event::Type_DATA_DROPPED:
			line << "drop " << pt(mouse._location.get_raw()) << " items " << event.get_data().get_items().size();
			break;
		case Event::Type_KEY_PRESSED:
			line << "key+ " << key(event);
			break;
		case Event::Type_KEY_REPEATED:
			line << "key= " << key(event);
			break;
		case Event::Type_KEY_RELEASED:
			line << "key- " << key(event);
			break;
		case Event::Type_CHARACTERS_TYPED:
			line << "text " << event.get_typed_text();
			break;
		case Event::Type_USER_INPUT_LOST:
			line << "lost";
			break;
		default:
			line << "type " << event.get_type();
			break;
		}
		// Stored before the callback runs, so a callback finds the line of its own event at the
		// end of _lines.
		_lines.push_back(line.str());
		if (_on_dispatch)
		{
			_on_dispatch(event);
		}
		// Relies on the order of the event types: the key types and typed characters must stay
		// together between these two. Blocking comes after the callback, which thus sees the event
		// before it is blocked.
		if (_block_keys_flag && event.get_type() >= Event::Type_KEY_PRESSED && event.get_type() <= Event::Type_CHARACTERS_TYPED)
		{
			event.block();
		}
	}

	static std::string pt(brn::zgeo::Point const& p)
	{
		std::ostringstream s;
		s << p._x << "," << p._y;
		return s.str();
	}

	// Key code, a slash, the key character, then the modifiers held, in the fixed order shift,
	// alt, cmd, whatever order they were pressed in.
	static std::string key(brn::zwin::Event const& event)
	{
		brn::zwin::Key const& k = event.get_key();
		std::ostringstream s;
		s << k.get_key_code() << "/" << k.get_key_char()
		  << (k.has_shift_modifier() ? " shift" : "")
		  << (k.has_alt_modifier() ? " alt" : "")
		  << (k.has_command_modifier() ? " cmd" : "");
		return s.str();
	}

	std::vector<std::string> _lines;
	int _nbr_dispatched = 0;
	bool _block_keys_flag = false;
	std::function<void(brn::zwin::Event&)> _on_dispatch;
};

// The location is relative to the window, not to the desktop or a frame.
inline brn::zwin::NativeEvent make_mouse(int32_t kind, float x, float y, uint32_t button = 1, uint32_t count = 1)
{
	brn::zwin::NativeEvent event(brn::zwin::NativeEvent::Class_MOUSE, kind);
	event._window_location_flag = true;
	event._window_location = brn::zgeo::Point(x, y);
	event._button = button;
	event._click_count = count;
	return event;
}

// A keysym of 0 means that the event carries none, and its flag stays off. The modifiers flag is
// set even for 0, so such an event states that no modifier is held.
inline brn::zwin::NativeEvent make_key(int32_t kind, uint32_t keysym, uint32_t modifiers = 0)
{
	brn::zwin::NativeEvent event(brn::zwin::NativeEvent::Class_KEYBOARD, kind);
	event._keysym_flag = (keysym != 0);
	event._keysym = keysym;
	event._modifiers_flag = true;
	event._modifiers = modifiers;
	return event;
}

}  // namespace plx_test
