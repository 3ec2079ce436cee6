/*
 * Maps each event to a counter slot and keeps the number of handlers per slot. The add methods and
 * does_support share compute_slot, so a handler is counted where a later event of its kind looks.
 * Frames add or subtract whole counters along their parents, and the subtracting must mirror the
 * adding, since a slot means support whenever it is not zero.
 */
#include "brn/zwin/EventTypeCounter.h"

namespace brn::zwin
{

namespace
{

// Passes 0 and 1 share a slot, pass 2 has the next one.
int pass_offset(Event::Pass pass)
{
	return (pass == Event::Pass_BROADCAST) ? 1 : 0;
}

}  // namespace

// The ranges lie back to back from 0 to 30, so a new kind of event needs its own range here and a
// larger NBR_SLOTS. Kinds that leave out p use one slot for all passes.
int EventTypeCounter::compute_slot(int32_t type, Event::Pass pass, bool button_down_flag, int button, int click_count)
{
	int const p = pass_offset(pass);
	switch (type)
	{
	case Event::Type_MOUSE_MOVED:
		return (button_down_flag ? 1 : 0) + 2 * p;
	case Event::Type_MOUSE_BUTTON_PRESSED:
	case Event::Type_MOUSE_BUTTON_RELEASED:
		// Presses and releases share slots 4 to 11: button 2 with a double click in the broadcast
		// pass gives 4 + 1 + 2 + 4 = 11.
		return 4 + (click_count > 1 ? 1 : 0) + 2 * (button > 1 ? 1 : 0) + 4 * p;
	case Event::Type_MOUSE_WHEEL_MOVED:
		return 12 + p;
	case Event::Type_MOUSE_CATCH_CAPTURE:
		return 14;
	case Event::Type_KEY_PRESSED:
		return 15 + p;
	case Event::Type_KEY_REPEATED:
		return 17 + p;
	case Event::Type_KEY_RELEASED:
		return 19 + p;
	case Event::Type_CHARACTERS_TYPED:
		return 21 + p;
	case Event::Type_KEYBOARD_CATCH_FOCUS:
		return 23;
	case Event::Type_USER_INPUT_LOST:
		return 24;
	case Event::Type_CONDUCT_CHANGED:
		return 25 + p;
	case Event::Type_CUSTOM_SENT:
		return 27 + p;
	case Event::Type_DATA_DROPPED:
		return 29 + p;
	default:
		return 0;
	}
}

void EventTypeCounter::add_mouse_moved(Event::Pass pass, int button_down)
{
	++_cnt_arr[compute_slot(Event::Type_MOUSE_MOVED, pass, button_down != 0, 0, 0)];
}

void EventTypeCounter::add_mouse_button_state_changed(Event::Pass pass, int button, int click_count)
{
	// The pressed type stands for releases as well, as both lead to the same slot.
	++_cnt_arr[compute_slot(Event::Type_MOUSE_BUTTON_PRESSED, pass, false, button, click_count)];
}

void EventTypeCounter::add_mouse_wheel_moved(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_MOUSE_WHEEL_MOVED, pass, false, 0, 0)];
}

void EventTypeCounter::add_mouse_catch_capture()
{
	// The pass has no effect here, as slot 14 ignores it.
	++_cnt_arr[compute_slot(Event::Type_MOUSE_CATCH_CAPTURE, Event::Pass_TARGET, false, 0, 0)];
}

void EventTypeCounter::add_key_pressed(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_KEY_PRESSED, pass, false, 0, 0)];
}

void EventTypeCounter::add_key_repeated(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_KEY_REPEATED, pass, false, 0, 0)];
}

void EventTypeCounter::add_key_released(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_KEY_RELEASED, pass, false, 0, 0)];
}

void EventTypeCounter::add_character_typed(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_CHARACTERS_TYPED, pass, false, 0, 0)];
}

void EventTypeCounter::add_keyboard_catch_focus()
{
	++_cnt_arr[compute_slot(Event::Type_KEYBOARD_CATCH_FOCUS, Event::Pass_TARGET, false, 0, 0)];
}

void EventTypeCounter::add_user_input_lost()
{
	++_cnt_arr[compute_slot(Event::Type_USER_INPUT_LOST, Event::Pass_TARGET, false, 0, 0)];
}

void EventTypeCounter::add_conduct_changed(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_CONDUCT_CHANGED, pass, false, 0, 0)];
}

void EventTypeCounter::add_custom_sent(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_CUSTOM_SENT, pass, false, 0, 0)];
}

void EventTypeCounter::add_data_dropped(Event::Pass pass)
{
	++_cnt_arr[compute_slot(Event::Type_DATA_DROPPED, pass, false, 0, 0)];
}

void EventTypeCounter::increment(EventTypeCounter const& other)
{
	for (size_t slot = 0; slot < _cnt_arr.size(); ++slot)
	{
		_cnt_arr[slot] += other._cnt_arr[slot];
	}
}

// other must hold what was added before: a slot that falls below zero still reads as supported.
void EventTypeCounter::decrement(EventTypeCounter const& other)
{
	for (size_t slot = 0; slot < _cnt_arr.size(); ++slot)
	{
		_cnt_arr[slot] -= other._cnt_arr[slot];
	}
}

bool EventTypeCounter::does_support(Event const& event) const
{
	Mouse const& mouse = event.get_mouse();
	// Mouse fields are passed for key events too; compute_slot reads them just for moves and
	// buttons.
	int const slot = compute_slot(
		event.get_type(), event.get_pass(), mouse._button_down_flag, mouse._button, mouse._click_count);
	return _cnt_arr[static_cast<size_t>(slot)] != 0;
}

bool EventTypeCounter::is_empty() const
{
	for (int32_t cnt : _cnt_arr)
	{
		if (cnt != 0)
		{
			return false;
		}
	}
	return true;
}

}  // namespace brn::zwin
