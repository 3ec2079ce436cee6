/*
 * Stores member-function pointers in a table by event type and pass, filled by the setters.
 * dispatch turns the event's type and pass into the two indices and calls the entry unless it is
 * null, while get_cnt goes over the same table to report what is bound. The catch-focus handler
 * stands outside the table, because it depends on the frame and not on the pass.
 */
#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"

#include <array>

namespace brn::zwin
{

// Keyboard events of a frame class T to its member functions, by pass. The
// catch-focus handler runs only on the frame that is being given the focus.
template <class T>
class EventDispatcherStandardKeyboard : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);

	static constexpr int NBR_PASSES = 3;

	explicit EventDispatcherStandardKeyboard(T& frame) : _frame(frame) {}

	// In these four setters pass must be 0 to 2, as it indexes the table directly. A null proc
	// removes the handler.
	void set_key_pressed(int pass, Proc proc) { _proc_arr[Slot_PRESSED][pass] = proc; }
	void set_key_repeated(int pass, Proc proc) { _proc_arr[Slot_REPEATED][pass] = proc; }
	void set_key_released(int pass, Proc proc) { _proc_arr[Slot_RELEASED][pass] = proc; }
	void set_characters_typed(int pass, Proc proc) { _proc_arr[Slot_TYPED][pass] = proc; }
	void set_catch_focus(Proc proc) { _catch_focus = proc; }

	void get_cnt(EventTypeCounter& cnt) override;
	void dispatch(Event& event) override;

private:
	// In the order of the event types 5 to 8.
	enum Slot
	{
		Slot_PRESSED = 0,
		Slot_REPEATED,
		Slot_RELEASED,
		Slot_TYPED,

		Slot_NBR_ELT
	};

	T& _frame;
	// The braces make the entries null, which both dispatch and get_cnt take as no handler.
	std::array<std::array<Proc, NBR_PASSES>, Slot_NBR_ELT> _proc_arr {};
	Proc _catch_focus = nullptr;
};

template <class T>
void EventDispatcherStandardKeyboard<T>::dispatch(Event& event)
{
	const int32_t type = event.get_type();
	Proc proc = nullptr;
	if (type == Event::Type_KEYBOARD_CATCH_FOCUS)
	{
		KeyboardCatchFocus const& focus = event.get_keyboard_catch_focus();
		if (focus.is_set() && focus.get_frame_ptr() == &_frame)
		{
			proc = _catch_focus;
		}
	}
	else if (type >= Event::Type_KEY_PRESSED && type <= Event::Type_CHARACTERS_TYPED)
	{
		const int pass = event.get_pass();
		if (pass >= 0 && pass < NBR_PASSES)
		{
			// The slots follow the event types: a key release is type 7, and 7 - 5 = 2 is
			// Slot_RELEASED. Reordering either enum alone would call the wrong handlers.
			proc = _proc_arr[type - Event::Type_KEY_PRESSED][pass];
		}
	}
	if (proc != nullptr)
	{
		(_frame.*proc)(event);
	}
}

template <class T>
void EventDispatcherStandardKeyboard<T>::get_cnt(EventTypeCounter& cnt)
{
	for (int pass = 0; pass < NBR_PASSES; ++pass)
	{
		const auto pass_e = static_cast<Event::Pass>(pass);
		if (_proc_arr[Slot_PRESSED][pass] != nullptr)
		{
			cnt.add_key_pressed(pass_e);
		}
		if (_proc_arr[Slot_REPEATED][pass] != nullptr)
		{
			cnt.add_key_repeated(pass_e);
		}
		if (_proc_arr[Slot_RELEASED][pass] != nullptr)
		{
			cnt.add_key_released(pass_e);
		}
		if (_proc_arr[Slot_TYPED][pass] != nullptr)
		{
			cnt.add_character_typed(pass_e);
		}
	}
	if (_catch_focus != nullptr)
	{
		cnt.add_keyboard_catch_focus();
	}
}

}  // namespace brn::zwin
